#include "export/export_faction_areas.h"

namespace corv {

FactionAreas exportFactionAreas(const FinishedSector& sector, const Scene& scene) {
  if (sector.factions == nullptr || sector.factions->empty()) return {};
  return factionAreas(sector.systems, *sector.factions, scene.maxX, scene.maxY);
}

}  // namespace corv
