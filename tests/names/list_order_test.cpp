// The order in which a list's names reach the systems.
#include "names/list_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/systems.h"

namespace corv {
namespace {

// One system a letter: 'h' habitable (a G2 star), 'r' a rock with none (an M5 star).
std::vector<StarSystem> systemsOf(const std::string& kinds) {
  std::vector<StarSystem> systems;
  for (char kind : kinds) {
    systems.push_back(testing::makeSystem("S", 1, 1, 0, {kind == 'h' ? "G2" : "M5"}));
  }
  return systems;
}

TEST(ListOrder, HabitableSystemsWithTheMostRoutesComeFirstThenTheOtherHabitableThenTheRest) {
  const struct {
    const char* what;
    std::string kinds;
    std::vector<IndexedJump> jumps;
    std::size_t count;
    std::vector<std::uint32_t> order;
  } cases[] = {
      {"most routes first, ties in system order",
       "hhhh",
       {{0, 3}, {1, 3}, {2, 3}, {1, 2}},
       4,
       {3, 1, 2, 0}},
      {"habitable without routes, then the rest", "rhhrh", {{2, 4}}, 5, {2, 4, 1, 0, 3}},
      {"a short list reaches the hubs only", "hhhh", {{0, 3}, {1, 3}, {2, 3}, {1, 2}}, 2, {3, 1}},
      {"a long list reaches every system", "rh", {}, 7, {1, 0}},
      {"no jumps: habitable systems in order first", "rhrh", {}, 4, {1, 3, 0, 2}},
      {"a late hub before an early one", "hhhhhr", {{0, 1}, {2, 4}, {3, 4}, {1, 4}}, 3, {4, 1, 0}},
      {"no names", "hh", {{0, 1}}, 0, {}},
      {"no systems", "", {}, 3, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(listOrder(systemsOf(c.kinds), c.jumps, c.count), c.order) << c.what;
  }
}

}  // namespace
}  // namespace corv
