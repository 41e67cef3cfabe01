/*
 * Checks how text typed into the route fields becomes a value or a message, and how a found route
 * is put into words. Both readers return a value beside a problem: empty text gives neither, and
 * refused text gives only the problem, which opens with the field's label. A system is named by
 * its index in the list, both in the value read and in the stops of a route.
 */
#include "shell/route/route_fields.h"

#include <gtest/gtest.h>

#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

TEST(RouteFields, RangeIsEmptyOrAWholeNumberOfOneOrMore) {
  EXPECT_EQ(readRangeField("").range, std::nullopt);
  EXPECT_EQ(readRangeField("").problem, "");
  EXPECT_EQ(readRangeField("1").range, 1);
  EXPECT_EQ(readRangeField("12").range, 12);
  // Blanks and a plus sign are refused, not trimmed or skipped, and the twenty-digit number, too
  // large for 64 bits, gets the same message instead of wrapping round.
  for (const char* bad : {"0", "-3", "1.5", "abc", " 4", "4 ", "+4", "99999999999999999999"}) {
    const RangeField field = readRangeField(bad);
    EXPECT_EQ(field.range, std::nullopt) << bad;
    EXPECT_EQ(
        field.problem,
        std::string("Range: the range must be a whole number of cells, 1 or more: \"") + bad + "\"")
        << bad;
  }
}

TEST(RouteFields, EndNamesOneSystemExactly) {
  const std::vector<StarSystem> systems = {
      makeSystem("Alpha", 1, 1, 0, {"G2"}), makeSystem("Alpine", 2, 1, 0, {"G2"}),
      makeSystem("Twin", 3, 1, 0, {"G2"}),  makeSystem("Twin", 4, 2, 1, {"G2"}),
      makeSystem("Alder", 5, 1, 0, {"G2"}), makeSystem("Alma", 6, 1, 0, {"G2"})};
  EXPECT_EQ(readEndField(systems, "Alpine", "From").system, 1u);
  EXPECT_EQ(readEndField(systems, "", "From").system, std::nullopt);
  EXPECT_EQ(readEndField(systems, "", "From").problem, "");
  // Case counts in a name; the suggestions ignore it, three at most.
  const EndField unknown = readEndField(systems, "alp", "To");
  EXPECT_EQ(unknown.system, std::nullopt);
  EXPECT_EQ(unknown.problem,
            "To: no system is named \"alp\"; names that begin alike: \"Alpha\", \"Alpine\"");
  // Four names begin with these letters. They are sorted before the cut to three, so "Alpine"
  // drops out although it stands second in the list.
  EXPECT_EQ(readEndField(systems, "Al", "To").problem,
            "To: no system is named \"Al\"; names that begin alike: \"Alder\", \"Alma\", "
            "\"Alpha\"");
  const EndField shared = readEndField(systems, "Twin", "From");
  EXPECT_EQ(shared.system, std::nullopt);
  EXPECT_EQ(shared.problem,
            "From: 2 systems are named \"Twin\", at (3,1,0), (4,2,1); a route needs a name that "
            "only one system bears");
}

TEST(RouteFields, FoundRouteSaysItsEndsJumpsAndDistance) {
  const std::vector<StarSystem> systems = {makeSystem("Alpha", 1, 1, 0, {"G2"}),
                                           makeSystem("Beta", 4, 1, 0, {"G2"})};
  EXPECT_EQ(routeFoundText(Route{{{0, 0, 0}, {1, 3, 3}}, 3}, systems),
            "Route from \"Alpha\" to \"Beta\": 1 jump, 3 cells");
  // A route from a system to itself has a single stop, hence 0 jumps.
  EXPECT_EQ(routeFoundText(Route{{{0, 0, 0}}, 0}, systems),
            "Route from \"Alpha\" to \"Alpha\": 0 jumps, 0 cells");
}

}  // namespace
}  // namespace corv
