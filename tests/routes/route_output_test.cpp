/*
 * Pins the exact text of a found route, as tab-separated lines and as a JSON document, and the
 * message for a route that does not exist. Each test asks a small network for an outcome and
 * passes it to a formatter together with the systems, from which names and coordinates are filled
 * in. The positions give whole distances: 3 and 4 cells across make a jump of 5, then 12 along z
 * brings the total to 17.
 */
#include "routes/route_output.h"

#include <gtest/gtest.h>

#include "routes/route_network.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

class RouteOutput : public ::testing::Test {
 protected:
  std::vector<StarSystem> systems{
      makeSystem("S004", 1, 2, -3, {"G2"}),
      makeSystem("New \"Hope\"", 4, 6, -3, {"K0"}),
      makeSystem("Ñandú", 4, 6, 9, {"F5"}),
      makeSystem("Lost", 90, 90, 0, {"F5"}),
  };
  std::vector<Jump> jumps{{"S004", "New \"Hope\""}, {"New \"Hope\"", "Ñandú"}};
  // Members are initialised in the order they are declared, so the network must stay below the two
  // lists it is built from.
  RouteNetwork network{systems, jumps};
};

TEST_F(RouteOutput, TextHasOneStopALine) {
  const auto outcome = network.findRoute(0, 2, {});
  ASSERT_TRUE(outcome.route);
  EXPECT_EQ(routeText(*outcome.route, systems),
            "S004\t1\t2\t-3\t0\t0\n"
            "New \"Hope\"\t4\t6\t-3\t5\t5\n"
            "Ñandú\t4\t6\t9\t12\t17\n");
}

TEST_F(RouteOutput, JsonDocument) {
  const auto outcome = network.findRoute(0, 2, {});
  ASSERT_TRUE(outcome.route);
  EXPECT_EQ(routeJson(*outcome.route, {}, systems),
            R"({"from":"S004","to":"Ñandú","mode":"jumps","range":null,"fewestJumps":false,)"
            R"("jumps":2,"distance":17,"stops":[)"
            R"({"name":"S004","x":1,"y":2,"z":-3,"jump":0,"total":0},)"
            R"({"name":"New \"Hope\"","x":4,"y":6,"z":-3,"jump":5,"total":5},)"
            R"({"name":"Ñandú","x":4,"y":6,"z":9,"jump":12,"total":17}]})"
            "\n");
  // A route from a system to itself has one stop and no jumps, and its range is written as a
  // number where the jump mode has null.
  const auto byRange = network.findRoute(1, 1, {13, true});
  ASSERT_TRUE(byRange.route);
  EXPECT_EQ(routeJson(*byRange.route, {13, true}, systems),
            R"({"from":"New \"Hope\"","to":"New \"Hope\"","mode":"range","range":13,)"
            R"("fewestJumps":true,"jumps":0,"distance":0,"stops":[)"
            R"({"name":"New \"Hope\"","x":4,"y":6,"z":-3,"jump":0,"total":0}]})"
            "\n");
}

TEST_F(RouteOutput, InvalidUtf8InANameKeepsTheDocumentValid) {
  systems[0].name = "Bad\xff";
  const auto outcome = network.findRoute(0, 0, {});
  // The bad byte is spelled out as \xFF, and JSON then doubles that backslash.
  EXPECT_EQ(routeJson(*outcome.route, {}, systems).substr(0, 19), R"({"from":"Bad\\xFF",)");
}

TEST_F(RouteOutput, NoRouteNamesTheNearestReachableSystem) {
  const RouteOptions options{20, false};
  const auto outcome = network.findRoute(0, 3, options);
  ASSERT_FALSE(outcome.route);
  // "New "Hope"" is 86, 84 and 3 cells away, about 120.3, and beats "Ñandú" at about 120.6.
  EXPECT_EQ(noRouteMessage(0, 3, options, outcome.noRoute, systems),
            "no route from \"S004\" to \"Lost\" within a range of 20 cells; the reachable "
            "system nearest to \"Lost\" is \"New \"Hope\"\", 120 cells from it");
  const auto alongJumps = network.findRoute(0, 3, {});
  EXPECT_EQ(noRouteMessage(0, 3, {}, alongJumps.noRoute, systems).substr(0, 55),
            "no route from \"S004\" to \"Lost\" along the jump routes; t");
}

}  // namespace
}  // namespace corv
