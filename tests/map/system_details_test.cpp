// The details a view shows for a system, and finding systems by name.
#include "map/system_details.h"

#include <gtest/gtest.h>

#include <sstream>

#include "map/map_test_support.h"
#include "map/scene_build.h"

namespace corv {
namespace {

using testing::makeSystem;

// Takes the systems by value because buildScene needs a vector it can write positions into.
Scene sceneOf(std::vector<StarSystem> systems, const std::vector<Jump>& jumps) {
  std::ostringstream ignored;
  return buildScene(MapParameters{}, systems, jumps, ignored);
}

TEST(SystemDetails, TypesInDisplayOrderAndRoutesShortestFirst) {
  const Scene scene =
      sceneOf({makeSystem("Home", 5, 5, 2, {"M3", "WD", "G2", "K0III"}),
               makeSystem("Far", 15, 5, 0, {"K1"}), makeSystem("Near", 6, 5, 2, {"F5"}),
               makeSystem("Also", 5, 6, 3, {"G0"}), makeSystem("Cold", 1, 1, -4, {"M0", "BD"})},
              {{"Home", "Far"}, {"Near", "Home"}, {"Home", "Also"}, {"Home", "Home"}});
  // Index 0 is Home, the first system given. Near names Home as the target of its jump and still
  // appears among the routes, so a jump counts from both ends.
  const SystemDetails home = systemDetails(scene, 0);
  EXPECT_EQ(home.name, "Home");
  EXPECT_EQ((std::vector<std::int64_t>{home.x, home.y, home.z}),
            (std::vector<std::int64_t>{5, 5, 2}));
  EXPECT_EQ(home.starCount, 4u);
  // The order follows the display key, not the input: G2 is 542, M3 is 563 and WD is 1000, with
  // the giant ahead of them.
  EXPECT_EQ(home.spectralTypes, (std::vector<std::string>{"K0III", "G2", "M3", "WD"}));
  EXPECT_TRUE(home.habitable);
  ASSERT_EQ(home.routes.size(), 4u);
  EXPECT_EQ(home.routes[0].name, "Home");  // the jump to itself, 0 cells
  EXPECT_EQ(home.routes[1].name, "Also");  // 1.41 rounds to 1, and "Also" < "Near"
  EXPECT_EQ(home.routes[2].name, "Near");
  EXPECT_EQ(home.routes[2].system, 2u);
  // Home to Far is (10, 0, -2), about 10.2 cells, rounded to 10. Routes are sorted by the rounded
  // number, which is why Also at 1.41 can precede Near at exactly 1.
  EXPECT_EQ(home.routes[3].distance, 10);
  EXPECT_EQ(detailsText(home),
            "Home\nx 5, y 5, z +2\n4 stars: K0III G2 M3 WD\nhabitable\njump routes:\n"
            "  Home  0\n  Also  1\n  Near  1\n  Far  10\n");

  const SystemDetails cold = systemDetails(scene, 4);
  EXPECT_FALSE(cold.habitable);
  // Only z carries a sign for positive values, and a system without jumps gets one closing line in
  // place of the heading.
  EXPECT_EQ(detailsText(cold),
            "Cold\nx 1, y 1, z -4\n2 stars: M0 BD\nnot habitable\nno jump routes\n");
}

// An exact name wins over a longer one; otherwise the first name beginning with the query is
// taken. Spaces around the query are dropped, case counts, and a blank query finds nothing
// although it is a prefix of every name.
TEST(SystemFinder, ExactThenPrefixNeverAnUnknownName) {
  const Scene scene =
      sceneOf({makeSystem("S120", 1, 1, 0, {"M0"}), makeSystem("S12", 2, 1, 0, {"M0"}),
               makeSystem("S1200", 3, 1, 0, {"M0"}), makeSystem("S12", 4, 1, 0, {"M0"}),
               makeSystem("Tau Ceti", 5, 1, 0, {"G8"})},
              {});
  const SystemFinder finder(scene);
  const std::pair<const char*, std::optional<std::size_t>> cases[] = {
      {"S12", 1},   // exact, the first of two
      {"S120", 0},  // exact although longer names begin with it
      {"S1", 1},    // prefix: the first name in byte order
      {"S1200", 2},
      {" Tau Ceti ", 4},
      {"Tau", 4},
      {"S13", std::nullopt},
      {"s12", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"S12000", std::nullopt},
  };
  for (const auto& [query, expected] : cases)
    EXPECT_EQ(finder.find(query), expected) << '"' << query << '"';
}

}  // namespace
}  // namespace corv
