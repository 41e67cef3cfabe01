// Which faction holds the map at a point: what a view names under the pointer.
#pragma once

#include <optional>

#include "factions/faction_areas.h"
#include "map/scene.h"

namespace corv {

// The cell (x, y) under `layout` (layout units): cell x spans 150 (x - 1) + 75 to 150 x + 75,
// as the grid draws it, low edge included. Nothing for a point that is not finite or lies
// further out than any map reaches.
std::optional<CellPos> cellAtLayout(Point layout);

// The faction holding the cell under `layout`, kNoFaction for a neutral cell, one off the map
// or areas without factions.
FactionId factionAtLayout(const FactionAreas& areas, Point layout);

}  // namespace corv
