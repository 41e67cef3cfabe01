// What the map view says of the territory under the cursor: "Kethrani Compact territory", from
// the factions' areas the view draws.
#pragma once

#include <string>

#include "factions/faction_areas.h"
#include "stars/star_system.h"

namespace corv {

// The cell under `layout`, a point in layout units (map/map_units.h: cell (x, y) is centred at
// (150 x, 150 y)).
CellPos cellAtLayout(Point layout);

// "<name> territory" for the faction holding the cell under `layout`; empty over neutral cells,
// beyond the map, and when `areas` has no territory.
std::string territoryLabel(const FactionAreas& areas, Point layout);

}  // namespace corv
