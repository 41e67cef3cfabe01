/*
 * Finds the faction holding a layout point and forms its label, reading faction id n as factions[n
 * - 1].
 */
#include "shell/factions/territory_label.h"

#include "map/factions/faction_at.h"

namespace corv {

std::string territoryLabel(const FactionAreas& areas, Point layout) {
  const FactionId owner = factionAtLayout(areas, layout);
  if (owner == kNoFaction || owner > areas.factions.size()) return {};
  return areas.factions[owner - 1].name + " territory";
}

}  // namespace corv
