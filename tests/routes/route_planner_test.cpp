/*
 * Exercises the planner that holds the two chosen ends of a route over a shared sector: ends are
 * set by name or index, a plan is asked for with given options, and the found route is turned into
 * display lines. It also covers prefix completion.
 */
#include "routes/route_planner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error.h"
#include "support/systems.h"

namespace corv {
namespace {

using ::testing::ElementsAre;
using testing::makeSystem;

std::shared_ptr<const KeptSector> sector() {
  auto kept = std::make_shared<KeptSector>();
  kept->systems = {makeSystem("Alpha", 1, 1, 0, {"G2"}),
                   makeSystem("Bravo Station", 4, 1, 0, {"K0"}),
                   makeSystem("Ñandú", 7, 1, 4, {"F5"}), makeSystem("alpine", 40, 40, 0, {"M0"})};
  kept->jumps = {{"Alpha", "Bravo Station"}, {"Bravo Station", "Ñandú"}};
  return kept;
}

TEST(RoutePlanner, PlansOnceBothEndsAreChosen) {
  RoutePlanner planner(sector());
  EXPECT_FALSE(planner.plan({}));
  planner.setEnd(RoutePlanner::End::kFrom, "Alpha");
  EXPECT_FALSE(planner.plan({}));
  planner.setEnd(RoutePlanner::End::kTo, 2);
  const auto outcome = planner.plan({});
  ASSERT_TRUE(outcome && outcome->route);
  // The first hop is 3 cells; the second spans 3 in x and 4 in z, so 5, for a total of 8.
  EXPECT_THAT(planner.itineraryLines(*outcome->route),
              ElementsAre("Alpha", "Bravo Station   +3 = 3 cells", "Ñandú   +5 = 8 cells"));
  // By range the far system is out of reach.
  planner.setEnd(RoutePlanner::End::kTo, "alpine");
  const auto far = planner.plan({5, false});
  // An outcome without a route means that both ends are set but unconnected; an empty result means
  // that an end is still missing.
  ASSERT_TRUE(far);
  EXPECT_FALSE(far->route);
  planner.clear();
  EXPECT_FALSE(planner.plan({}));
}

TEST(RoutePlanner, RefusesUnknownNamesAndCompletesPrefixes) {
  RoutePlanner planner(sector());
  planner.setEnd(RoutePlanner::End::kFrom, "Alpha");
  EXPECT_THROW(planner.setEnd(RoutePlanner::End::kFrom, "Alphaa"), Error);
  // The refused name leaves the earlier choice, index 0, in place.
  EXPECT_EQ(planner.end(RoutePlanner::End::kFrom), 0u);
  EXPECT_THAT(planner.completions("al"), ElementsAre("Alpha", "alpine"));
  EXPECT_THAT(planner.completions("ñ"), ElementsAre());  // case is folded for A to Z only
  EXPECT_THAT(planner.completions("Ñ"), ElementsAre("Ñandú"));
}

}  // namespace
}  // namespace corv
