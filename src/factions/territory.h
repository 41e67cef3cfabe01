// Territory: which faction holds each cell of the map's plane.
//
// The map is seen from above: a cell is (x, y) and a system stands in the cell of its x and y,
// whatever its z. A cell belongs to the faction of its nearest member system, by Euclidean
// distance in the plane, when that system is within its faction's reach (distance <= reach); it
// is neutral when no member of any faction is within reach, and when members of two or more
// factions are equally near and nearer than any other member (a tie). Members of one faction
// equally near do not make a tie.
//
// The territory is derived from the systems' positions and the FactionList each time it is
// needed and never stored with the sector. Computing it stamps a disc of radius reach around each
// member system, keeping per cell the nearest squared distance so far (one byte, as reach is at
// most kMaxReach) beside the owner (one byte): two bytes per cell while it works, one byte per
// cell in the result (and four bytes per member system, to stamp them row by row).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "factions/faction_list.h"
#include "stars/star_system.h"

namespace corv {

// A rectangle of cells: x from `x` to x + width - 1, y from `y` to y + height - 1.
struct CellBox {
  std::int64_t x = 1;
  std::int64_t y = 1;
  std::int64_t width = 0;
  std::int64_t height = 0;
  friend bool operator==(const CellBox&, const CellBox&) = default;
};

// The farthest a box's corner may lie from (0, 0) in x or y, so that no sum overflows.
inline constexpr std::int64_t kMaxBoxCoordinate = std::int64_t{1} << 40;

// The most cells a territory may cover (two bytes each while it is computed).
inline constexpr std::int64_t kMaxTerritoryCells = std::int64_t{1} << 32;

class Territory {
 public:
  // The owner of every cell of `box`: each system at positions[i] (the x and y of system i)
  // belongs to factions.memberOf(i). Members outside the box still claim the cells of the box
  // within their reach. Throws Error(kInvalidValue) when positions and the factions' systems
  // differ in number, the box has a negative side or a corner beyond kMaxBoxCoordinate, and
  // Error(kTooLarge) when the box holds more than kMaxTerritoryCells cells.
  Territory(std::span<const CellPos> positions, const FactionList& factions, const CellBox& box);

  const CellBox& box() const { return box_; }

  // The faction holding cell (x, y), kNoFaction for a neutral cell or one outside the box.
  FactionId ownerOf(std::int64_t x, std::int64_t y) const;

  // Every cell's owner, row by row from the box's top left: cell (x, y) at
  // (y - box().y) * box().width + (x - box().x).
  const std::vector<FactionId>& owners() const { return owners_; }

 private:
  CellBox box_;
  std::vector<FactionId> owners_;
};

}  // namespace corv
