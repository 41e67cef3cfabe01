/*
 * Chooses between faction areas the sector brings and ones computed for this scene, and returns a
 * reference to the choice.
 */
#include "export/export_faction_areas.h"

namespace corv {

const FactionAreas& exportFactionAreas(const FinishedSector& sector, const Scene& scene,
                                       FactionAreas& made) {
  // `made` goes back untouched here, so the caller must pass it in empty.
  if (sector.factions == nullptr || sector.factions->empty()) return made;
  const FactionAreas* given = sector.areas;
  if (given != nullptr && given->territory != nullptr &&
      given->territory->box() == CellBox{1, 1, scene.maxX, scene.maxY} &&
      given->factions.size() == sector.factions->count()) {
    return *given;
  }
  made = factionAreas(sector.systems, *sector.factions, scene.maxX, scene.maxY);
  return made;
}

}  // namespace corv
