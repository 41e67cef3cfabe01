// The borders of a territory: each faction's cells outlined along the cells' edges.
//
// Borders follow the grid rather than a smoothed curve, so that a border is exactly the line
// between the cells one faction holds and the cells it does not: what a map shows as held is what
// the territory rule gives, cell for cell, at every zoom.
//
// Corner (x, y) is the corner a cell (x, y) shares with its neighbours at lower x and lower y;
// cell (x, y) thus spans corners (x, y) to (x + 1, y + 1). A ring is closed (its last corner joins
// its first), lists only the corners where the border turns, and never crosses itself nor another
// ring: where two cells of a faction touch only at a corner, their outlines meet at that corner
// without crossing. A faction's cells are the inside of its rings by the even-odd rule (a hole, a
// neutral or foreign pocket inside a territory, is a ring of its own), and by the non-zero rule
// alike: outer rings run one way round (clockwise with y growing downwards, as on the map) and
// holes the other way.
#pragma once

#include <cstdint>
#include <vector>

#include "factions/faction_list.h"
#include "factions/territory.h"

namespace corv {

struct CellCorner {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const CellCorner&, const CellCorner&) = default;
};

using CornerRing = std::vector<CellCorner>;

// The outline of the cells one faction holds.
struct FactionOutline {
  FactionId faction = kNoFaction;
  std::vector<CornerRing> rings;
};

// One outline for each faction that holds a cell of the territory's box, in the order of the
// factions' numbers. Cells outside the box count as neutral: a territory cut by the box's edge is
// closed along that edge. Time and memory grow with the box's cells and the borders' length.
std::vector<FactionOutline> outlineTerritory(const Territory& territory);

}  // namespace corv
