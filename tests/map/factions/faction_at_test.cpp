// The faction under a point of the map, as a view names it under the pointer.
#include "map/factions/faction_at.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/systems.h"

namespace corv {
namespace {

TEST(FactionAt, TheCellUnderAPointAsTheGridDrawsIt) {
  struct Case {
    Point layout;
    std::int64_t x, y;
  };
  // Cell 1 spans 75 to 225 layout units, its low edge included; 0 and below lie off the map.
  for (const Case& c : {Case{{150, 150}, 1, 1}, Case{{75, 224.9}, 1, 1}, Case{{225, 75}, 2, 1},
                        Case{{74.9, 300}, 0, 2}, Case{{-80, -80}, -1, -1}}) {
    const std::optional<CellPos> cell = cellAtLayout(c.layout);
    ASSERT_TRUE(cell.has_value()) << c.layout.x << ", " << c.layout.y;
    EXPECT_EQ(*cell, (CellPos{c.x, c.y})) << c.layout.x << ", " << c.layout.y;
  }
  EXPECT_FALSE(cellAtLayout({std::numeric_limits<double>::quiet_NaN(), 0}).has_value());
  EXPECT_FALSE(cellAtLayout({0, std::numeric_limits<double>::infinity()}).has_value());
  EXPECT_FALSE(cellAtLayout({1e300, 0}).has_value());
}

TEST(FactionAt, TheHolderOfTheCellOrNone) {
  const std::vector<StarSystem> systems = {testing::makeSystem("A", 2, 2, 0, {"G2"}),
                                           testing::makeSystem("B", 5, 5, 0, {"M0"})};
  FactionList list(systems.size());
  list.add({"Only", "#123456", 1, false});
  list.assign(0, 1);
  const FactionAreas areas = factionAreas(systems, list, 6, 6);
  EXPECT_EQ(factionAtLayout(areas, {300, 300}), 1);           // A's own cell
  EXPECT_EQ(factionAtLayout(areas, {300, 450}), 1);           // one cell down, within reach
  EXPECT_EQ(factionAtLayout(areas, {450, 450}), kNoFaction);  // the diagonal is beyond 1
  EXPECT_EQ(factionAtLayout(areas, {-1e9, 300}), kNoFaction);
  EXPECT_EQ(factionAtLayout(FactionAreas{}, {300, 300}), kNoFaction);
}

}  // namespace
}  // namespace corv
