#include "shell/factions/territory_label.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corv {
namespace {

TEST(TerritoryLabel, NamesTheFactionHoldingTheCellUnderThePoint) {
  // One member system in cell (2, 2) with reach 1, on a 4 x 4 map.
  FactionList list(1);
  list.add(Faction{"Kethrani Compact", "#ff0000", 1});
  list.assign(0, 1);
  const std::vector<CellPos> positions{{2, 2}};
  FactionAreas areas;
  areas.factions = {list.faction(1)};
  areas.territory = std::make_shared<const Territory>(positions, list, CellBox{1, 1, 4, 4});

  const struct {
    Point at;
    std::string label;
  } cases[] = {
      {{300, 300}, "Kethrani Compact territory"},  // the member's own cell, at its centre
      {{374, 226}, "Kethrani Compact territory"},  // still within cell (2, 2)
      {{450, 300}, "Kethrani Compact territory"},  // (3, 2), one cell away
      {{450, 450}, ""},                            // (3, 3): sqrt 2 beyond reach 1
      {{-9e300, 1e300}, ""},                       // far beyond the map
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.label);
    EXPECT_EQ(territoryLabel(areas, entry.at), entry.label);
  }
  EXPECT_EQ(territoryLabel(FactionAreas{}, {300, 300}), "");
}

}  // namespace
}  // namespace corv
