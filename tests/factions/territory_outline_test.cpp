#include "factions/territory_outline.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace corv {
namespace {

// The territory of factions A, B, ... of reach 0 whose cells are drawn row by row ('.' for none),
// with the box's top left at (1, 1).
Territory drawnTerritory(const std::vector<std::string>& rows, std::int64_t reach = 0) {
  std::vector<CellPos> positions;
  std::vector<FactionId> membership;
  FactionId factions = 0;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      if (rows[y][x] == '.') continue;
      positions.push_back({static_cast<std::int64_t>(x) + 1, static_cast<std::int64_t>(y) + 1});
      membership.push_back(static_cast<FactionId>(rows[y][x] - 'A' + 1));
      factions = std::max(factions, membership.back());
    }
  }
  FactionList list(positions.size());
  for (FactionId id = 1; id <= factions; ++id)
    list.add(Faction{std::string(1, static_cast<char>('A' + id - 1)), "#ff0000", reach, false});
  for (std::size_t i = 0; i < membership.size(); ++i)
    list.assign(i, membership[i]);
  const CellBox box{1, 1, static_cast<std::int64_t>(rows.at(0).size()),
                    static_cast<std::int64_t>(rows.size())};
  return Territory(positions, list, box);
}

// Twice the signed area of a ring: positive when it runs clockwise with y growing downwards.
std::int64_t twiceArea(const CornerRing& ring) {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const CellCorner& a = ring[i];
    const CellCorner& b = ring[(i + 1) % ring.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Whether the centre of cell (x, y) lies inside `rings` by the even-odd rule.
bool inside(const std::vector<CornerRing>& rings, std::int64_t x, std::int64_t y) {
  const double cx = static_cast<double>(x) + 0.5;
  const double cy = static_cast<double>(y) + 0.5;
  bool in = false;
  for (const CornerRing& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const CellCorner& a = ring[i];
      const CellCorner& b = ring[(i + 1) % ring.size()];
      // Only the upright sides cross a ray to the right of the centre.
      if (a.x != b.x || a.x < cx) continue;
      if ((static_cast<double>(a.y) < cy) != (static_cast<double>(b.y) < cy)) in = !in;
    }
  }
  return in;
}

TEST(TerritoryOutline, RingsTurnAtCornersAndHolesRunTheOtherWay) {
  const auto outlines = outlineTerritory(drawnTerritory({
      ".....",
      ".AAA.",
      ".A.A.",
      ".AAA.",
      "....B",
  }));
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines[0].faction, 1);
  ASSERT_EQ(outlines[0].rings.size(), 2u);
  EXPECT_EQ(outlines[0].rings[0], (CornerRing{{2, 2}, {5, 2}, {5, 5}, {2, 5}}));
  EXPECT_GT(twiceArea(outlines[0].rings[0]), 0);
  EXPECT_EQ(outlines[0].rings[1].size(), 4u);
  EXPECT_EQ(twiceArea(outlines[0].rings[1]), -2);  // the one-cell hole, the other way round
  // A territory at the box's edge is closed along it.
  EXPECT_EQ(outlines[1].rings, (std::vector<CornerRing>{{{5, 5}, {6, 5}, {6, 6}, {5, 6}}}));
}

TEST(TerritoryOutline, CellsTouchingAtACornerMeetThereWithoutCrossing) {
  const auto outlines = outlineTerritory(drawnTerritory({
      "A.",
      ".A",
  }));
  ASSERT_EQ(outlines.size(), 1u);
  ASSERT_EQ(outlines[0].rings.size(), 2u);
  EXPECT_EQ(outlines[0].rings[0], (CornerRing{{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
  EXPECT_EQ(outlines[0].rings[1], (CornerRing{{2, 2}, {3, 2}, {3, 3}, {2, 3}}));
}

TEST(TerritoryOutline, EvenOddFillOfTheRingsIsTheTerritoryCellForCell) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> cell(0, 39);
  std::uniform_int_distribution<int> faction(0, 3);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<std::string> rows(30, std::string(40, '.'));
    for (int i = 0; i < 25; ++i) {
      const char owner = static_cast<char>('A' + faction(random));
      rows[static_cast<std::size_t>(cell(random) % 30)][static_cast<std::size_t>(cell(random))] =
          owner;
    }
    const Territory territory = drawnTerritory(rows, 2 + trial % 3);
    std::vector<std::vector<CornerRing>> ringsOf(5);
    for (const FactionOutline& outline : outlineTerritory(territory)) {
      ringsOf[outline.faction] = outline.rings;
      for (const CornerRing& ring : outline.rings)
        EXPECT_NE(twiceArea(ring), 0);
    }
    for (std::int64_t y = 1; y <= 30; ++y) {
      for (std::int64_t x = 1; x <= 40; ++x) {
        for (FactionId f = 1; f <= 4; ++f) {
          ASSERT_EQ(inside(ringsOf[f], x, y), territory.ownerOf(x, y) == f)
              << "trial " << trial << " cell " << x << "," << y << " faction " << int(f);
        }
      }
    }
  }
}

}  // namespace
}  // namespace corv
