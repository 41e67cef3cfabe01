// A map's factions with their territories, as the maps draw them.
#include "factions/faction_areas.h"

#include <gtest/gtest.h>

#include <string>

#include "support/systems.h"

namespace corv {
namespace {

// Every faction is listed, the last of a full list too, and only those holding cells outlined.
TEST(FactionAreas, AFullListIsListedWholeAndOnlyHoldersOutlined) {
  const std::vector<StarSystem> systems = {testing::makeSystem("A", 2, 2, 0, {"G2"})};
  FactionList list(systems.size());
  for (std::size_t i = 0; i < kMaxFactions; ++i)
    list.add({"Faction " + std::to_string(i), "#102030"});
  list.assign(0, static_cast<FactionId>(kMaxFactions));
  const FactionAreas areas = factionAreas(systems, list, 4, 4);
  ASSERT_EQ(areas.factions.size(), kMaxFactions);
  EXPECT_EQ(areas.factions.back().name, "Faction 254");
  ASSERT_EQ(areas.outlines.size(), 1u);
  EXPECT_EQ(areas.outlines[0].faction, kMaxFactions);
  EXPECT_EQ(areas.territory->ownerOf(2, 2), kMaxFactions);
  EXPECT_TRUE(factionAreas(systems, FactionList(1), 4, 4).empty());
}

}  // namespace
}  // namespace corv
