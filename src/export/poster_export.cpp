/*
 * Packages the poster as an ExtraOutput whose writer runs later, once there is a finished sector.
 * The writer draws the sector's own scene if it has one, else lays one out, and gives both the
 * same name ranks, faction areas and route.
 */
#include "export/poster_export.h"

#include <sstream>
#include <vector>

#include "export/export_faction_areas.h"
#include "export/export_name_ranks.h"
#include "map/scene_build.h"
#include "render/poster/poster_pdf.h"

namespace corv {

ExtraOutput posterOutput(const std::string& path, const std::string& label,
                         const PosterRequest& request) {
  ExtraOutput output;
  output.path = path;
  output.label = label;
  output.stage = "writing the poster";
  output.usesScene = true;
  // `request` is captured by value because the writer outlives this call.
  output.write = [request](const FinishedSector& s, OutputFile& out, const ProgressFn& progress) {
    if (s.scene != nullptr) {
      const std::vector<std::uint8_t> ranks = exportNameRanks(s, *s.scene);
      FactionAreas made;
      // `areas` may refer to `made`, which must therefore live until the poster is written.
      const FactionAreas& areas = exportFactionAreas(s, *s.scene, made);
      writeScenePoster(*s.scene, request, out, progress, s.route, &ranks, &areas);
      return;
    }
    // The sector is const, so the layout gets a copy of its systems.
    std::vector<StarSystem> systems = s.systems;
    std::ostringstream ignored;  // the run reported the layout's lines already
    const Scene scene = buildScene(s.params, systems, s.jumps, ignored);
    const std::vector<std::uint8_t> ranks = exportNameRanks(s, scene);
    FactionAreas made;
    const FactionAreas& areas = exportFactionAreas(s, scene, made);
    writeScenePoster(scene, request, out, progress, s.route, &ranks, &areas);
  };
  return output;
}

}  // namespace corv
