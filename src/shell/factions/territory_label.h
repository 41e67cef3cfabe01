// What the map view says of the territory under the cursor: "Kethrani Compact territory", from
// the factions' areas the view draws.
#pragma once

#include <string>

#include "factions/faction_areas.h"
#include "map/scene.h"

namespace corv {

// "<name> territory" for the faction holding the cell under `layout` (layout units; see
// map/factions/faction_at.h); empty over neutral cells, beyond the map, and when `areas` has no
// territory.
std::string territoryLabel(const FactionAreas& areas, Point layout);

}  // namespace corv
