/*
 * Finds the cells that hold several systems and gives the offsets that spread such systems apart.
 * Offsets come from a main table first and then from a second one, repeated without end, so every
 * count has an offset.
 */
#include "map/shared_cells.h"

#include <ostream>

#include "common/flat_map.h"

namespace corv {
namespace {

// No offset exceeds 60 units along an axis, which keeps it inside a cell reaching 75 units from
// its centre.
constexpr std::array<CellOffset, 9> kCrowdedCellOffsets = {
    {{0, 0}, {0, -45}, {45, 0}, {0, 45}, {-45, 0}, {-60, -60}, {60, -60}, {60, 60}, {-60, 60}}};

struct CellTally {
  std::int64_t count = 0;
  bool reported = false;
};

}  // namespace

CellOffset systemOffsetFor(std::int64_t dupCount) {
  if (dupCount < 0) return systemOffsets[0];
  if (dupCount < static_cast<std::int64_t>(systemOffsets.size())) return systemOffsets[dupCount];
  // With n entries in systemOffsets, a dupCount of n + 1 gives {0, -45} and n + 9 starts over at
  // {0, 0}.
  const auto beyond = static_cast<std::uint64_t>(dupCount) - systemOffsets.size();
  return kCrowdedCellOffsets[beyond % kCrowdedCellOffsets.size()];
}

std::vector<CellPos> findOverlaps(const std::vector<StarSystem>& systems,
                                  std::ostream& diagnostics) {
  FlatMap<CellPos, CellTally, CellPosHash> tallies(systems.size());
  for (const StarSystem& s : systems)
    ++tallies.insert(s.mapPos, {}).first->count;

  std::vector<CellPos> shared;
  // A second pass, as the totals are known only now. Cells are listed by first appearance, once
  // each: A, B, A, C, B yields A, B.
  for (const StarSystem& s : systems) {
    CellTally& tally = *tallies.find(s.mapPos);
    if (tally.count < 2 || tally.reported) continue;
    tally.reported = true;
    shared.push_back(s.mapPos);
    diagnostics << "there are " << tally.count << " systems at (" << s.mapPos.x << ", "
                << s.mapPos.y << ")\n";
  }
  return shared;
}

}  // namespace corv
