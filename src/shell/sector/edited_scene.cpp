#include "shell/sector/edited_scene.h"

#include <sstream>
#include <vector>

#include "map/scene_build.h"

namespace corv {

std::shared_ptr<const ShownScene> editedScene(const KeptSector& sector) {
  // The layout sets each system's drawn position: it works on a copy.
  std::vector<StarSystem> systems = sector.systems;
  MapParameters params = sector.params;
  for (StarSystem& system : systems)
    system.mParams = &params;
  std::ostringstream unused;  // the layout's diagnostic lines, which a run has written already
  auto scene = std::make_shared<const Scene>(buildScene(params, systems, sector.jumps, unused));
  std::vector<bool> noted(sector.systems.size());
  for (const auto& [system, notes] : sector.notes) {
    if (system < noted.size() && !notes.empty()) noted[system] = true;
  }
  return std::make_shared<const ShownScene>(std::move(scene), noted);
}

}  // namespace corv
