#include "handout/write_handout.h"

#include <ostream>

#include "handout/handout_data.h"
#include "map/scene_build.h"

namespace corv {
namespace {

constexpr std::string_view kDataMark = "{{data}}";

}  // namespace

void writeHandout(TextSink& out, const Scene& scene, std::span<const std::string> playerNotes,
                  const Route* route) {
  const std::string_view page =
      route != nullptr ? handoutRoutePageTemplate() : handoutPageTemplate();
  const std::size_t mark = page.find(kDataMark);
  std::string data;
  appendHandoutData(data, scene, playerNotes, route);
  out.write(page.substr(0, mark));
  out.write(data);
  out.write(page.substr(mark + kDataMark.size()));
}

void writeSectorHandout(TextSink& out, const MapParameters& p,
                        const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps) {
  std::vector<StarSystem> placed = systems;
  std::ostream quiet(nullptr);  // the run has shown the layout's lines already
  const Scene scene = buildScene(p, placed, jumps, quiet);
  placed = {};
  writeHandout(out, scene);
}

}  // namespace corv
