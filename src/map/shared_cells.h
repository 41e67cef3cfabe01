// Cells held by more than one system, and how the systems of such a cell are moved apart.
//
// Only x and y count: systems on different layers z of one cell share it.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "common/hash.h"
#include "stars/star_system.h"

namespace corv {

// A system group's offset from its cell centre, in layout units.
struct CellOffset {
  int x = 0;
  int y = 0;
  friend bool operator==(const CellOffset&, const CellOffset&) = default;
};

// Indexed by dupCount: 0 for a system alone in its cell, 1 to 4 for the first to the fourth
// system of a shared cell.
inline constexpr std::array<CellOffset, 5> systemOffsets = {
    {{0, 0}, {-30, 30}, {30, -30}, {-30, -30}, {30, 30}}};

// The offset for any dupCount of 0 or more. Up to 4 it is systemOffsets[dupCount]. The fifth and
// later systems of one cell continue on a fixed pattern of nine places inside the cell, repeated
// as often as needed: the centre, the four edge midpoints 45 units out (up, right, down, left),
// then the four corners of a ring 60 units out (upper left, upper right, lower right, lower
// left). A negative dupCount is taken as 0.
CellOffset systemOffsetFor(std::int64_t dupCount);

// The shared cells, each once, in the order of their first occurrence in `systems`. Writes one
// line per shared cell to `diagnostics`, in that order: "there are <count> systems at (<x>, <y>)",
// with the count of all the cell's systems. Linear in the number of systems.
std::vector<CellPos> findOverlaps(const std::vector<StarSystem>& systems,
                                  std::ostream& diagnostics);

struct CellPosHash {
  std::size_t operator()(const CellPos& c) const {
    return hashCombine(hashCombine(0, static_cast<std::uint64_t>(c.x)),
                       static_cast<std::uint64_t>(c.y));
  }
};

}  // namespace corv
