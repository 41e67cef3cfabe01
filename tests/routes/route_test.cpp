#include "routes/route.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/error.h"
#include "routes/route_network.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

constexpr std::int64_t kInf = std::numeric_limits<std::int64_t>::max() / 4;

struct Pair {
  std::int64_t first = kInf;
  std::int64_t second = kInf;
  friend auto operator<=>(const Pair&, const Pair&) = default;
};

// Floyd-Warshall over all pairs, with the costs compared as the route finder promises:
// (distance, jumps), or (jumps, distance) for the fewest jumps.
std::vector<std::vector<Pair>> allPairs(const std::vector<StarSystem>& systems,
                                        const std::vector<Jump>& jumps,
                                        const RouteOptions& options) {
  const std::size_t n = systems.size();
  std::vector<std::vector<Pair>> best(n, std::vector<Pair>(n));
  const auto edge = [&](std::size_t a, std::size_t b) {
    const std::int64_t d = roundedDistance(systems[a], systems[b]);
    const Pair cost = options.fewestJumps ? Pair{1, d} : Pair{d, 1};
    best[a][b] = std::min(best[a][b], cost);
  };
  for (std::size_t a = 0; a < n; ++a) {
    best[a][a] = {0, 0};
    for (std::size_t b = 0; b < n; ++b) {
      if (a != b && options.range && roundedDistance(systems[a], systems[b]) <= *options.range)
        edge(a, b);
    }
  }
  if (!options.range) {
    const auto first = [&](const std::string& name) {
      for (std::size_t i = 0; i < n; ++i)
        if (systems[i].name == name) return i;
      return n;
    };
    for (const Jump& j : jumps) {
      const std::size_t a = first(j.first), b = first(j.second);
      if (a == n || b == n || a == b) continue;
      edge(a, b);
      edge(b, a);
    }
  }
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) {
        if (best[i][k].first >= kInf || best[k][j].first >= kInf) continue;
        best[i][j] = std::min(best[i][j], Pair{best[i][k].first + best[k][j].first,
                                               best[i][k].second + best[k][j].second});
      }
  return best;
}

bool linked(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps, std::uint32_t a,
            std::uint32_t b) {
  for (const Jump& j : jumps) {
    if ((j.first == systems[a].name && j.second == systems[b].name) ||
        (j.first == systems[b].name && j.second == systems[a].name))
      return true;
  }
  return false;
}

// A route that is a real way from `from` to `to`: each step a jump the options allow, its
// length and running total right.
void expectValidRoute(const Route& route, const std::vector<StarSystem>& systems,
                      const std::vector<Jump>& jumps, std::uint32_t from, std::uint32_t to,
                      const RouteOptions& options) {
  ASSERT_FALSE(route.stops.empty());
  EXPECT_EQ(route.stops.front(), (RouteStop{from, 0, 0}));
  EXPECT_EQ(route.stops.back().system, to);
  std::int64_t total = 0;
  for (std::size_t i = 1; i < route.stops.size(); ++i) {
    const std::uint32_t a = route.stops[i - 1].system, b = route.stops[i].system;
    const std::int64_t d = roundedDistance(systems[a], systems[b]);
    if (options.range) {
      EXPECT_LE(d, *options.range);
    } else {
      EXPECT_TRUE(linked(systems, jumps, a, b)) << systems[a].name << " " << systems[b].name;
    }
    total += d;
    EXPECT_EQ(route.stops[i].jump, d);
    EXPECT_EQ(route.stops[i].total, total);
  }
  EXPECT_EQ(route.distance, total);
}

struct RandomSector {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
};

// Systems packed into a small box, so that short ranges leave some unreachable; a few names
// repeat, and a few jumps name a repeated name or a system that does not exist.
RandomSector randomSector(std::mt19937& random, int count) {
  RandomSector sector;
  for (int i = 0; i < count; ++i) {
    const std::string name = i % 9 == 8 ? fmt::format("S{:03}", i - 3) : fmt::format("S{:03}", i);
    sector.systems.push_back(
        makeSystem(name, random() % 10, random() % 10, -2 + int(random() % 4), {"G2"}));
  }
  const int jumpCount = static_cast<int>(random() % (2 * count + 1));
  for (int j = 0; j < jumpCount; ++j) {
    sector.jumps.push_back({sector.systems[random() % count].name,
                            j % 17 == 16 ? "Nowhere" : sector.systems[random() % count].name});
  }
  return sector;
}

TEST(FindRoute, AgreesWithAllPairsOnRandomSectors) {
  std::mt19937 random(7);
  const std::vector<RouteOptions> table = {
      {std::nullopt, false},
      {std::nullopt, true},
      {1, false},
      {2, false},
      {2, true},
      {3, false},
      {3, true},
      {5, false},
      {8, true},
  };
  int reached = 0, unreachable = 0;
  for (int round = 0; round < 40; ++round) {
    const RandomSector sector = randomSector(random, 2 + round % 25);
    // Without landmarks, as for a single route, and with them, as in the window.
    const RouteNetwork plain(sector.systems, sector.jumps);
    const RouteNetwork led = [&] {
      RouteNetwork network(sector.systems, sector.jumps);
      network.prepareLandmarks();
      return network;
    }();
    for (const RouteNetwork* network : {&plain, &led}) {
      for (const RouteOptions& options : table) {
        const auto best = allPairs(sector.systems, sector.jumps, options);
        for (std::uint32_t from = 0; from < sector.systems.size(); ++from) {
          for (std::uint32_t to = 0; to < sector.systems.size(); ++to) {
            SCOPED_TRACE(fmt::format("round {} range {} fewest {} from {} to {}", round,
                                     options.range.value_or(0), options.fewestJumps, from, to));
            const RouteOutcome outcome = network->findRoute(from, to, options);
            if (best[from][to].first >= kInf) {
              ++unreachable;
              ASSERT_FALSE(outcome.route);
              // The nearest reachable system is reachable, and none reachable is nearer.
              const std::uint32_t nearest = outcome.noRoute.nearest;
              EXPECT_LT(best[from][nearest].first, kInf);
              EXPECT_EQ(outcome.noRoute.distanceToTarget,
                        roundedDistance(sector.systems[nearest], sector.systems[to]));
              for (std::uint32_t s = 0; s < sector.systems.size(); ++s) {
                if (best[from][s].first < kInf) {
                  EXPECT_LE(outcome.noRoute.distanceToTarget,
                            roundedDistance(sector.systems[s], sector.systems[to]));
                }
              }
              continue;
            }
            ++reached;
            ASSERT_TRUE(outcome.route);
            const Route& route = *outcome.route;
            expectValidRoute(route, sector.systems, sector.jumps, from, to, options);
            const Pair found = options.fewestJumps ? Pair{route.jumps(), route.distance}
                                                   : Pair{route.distance, route.jumps()};
            EXPECT_EQ(found, best[from][to]);
          }
        }
      }
    }
  }
  // Both kinds of answer were put to the test.
  EXPECT_GT(reached, 1000);
  EXPECT_GT(unreachable, 1000);
}

// Three systems in a row and a far one: the short hops add up to more than the long jump, so
// distance and jump count choose differently.
class SmallSector : public ::testing::Test {
 protected:
  std::vector<StarSystem> systems{
      makeSystem("Alpha", 0, 0, 0, {"G2"}),   makeSystem("Bravo Station", 3, 0, 0, {"K0"}),
      makeSystem("Çedille", 6, 1, 0, {"M0"}), makeSystem("Delta", 9, 0, 0, {"F5"}),
      makeSystem("Far", 100, 0, 0, {"G2"}),
  };
  std::vector<Jump> jumps{{"Alpha", "Bravo Station"},
                          {"Bravo Station", "Çedille"},
                          {"Çedille", "Delta"},
                          {"Alpha", "Delta"}};
  RouteNetwork network{systems, jumps};
};

TEST_F(SmallSector, ShortestDistanceOrFewestJumps) {
  // Along the jumps: Alpha-Delta is 9 cells in one jump; via Bravo and Çedille 3 + 3 + 3 = 9 in
  // three: the tie goes to fewer jumps.
  const auto direct = network.findRoute(0, 3, {});
  ASSERT_TRUE(direct.route);
  EXPECT_EQ(direct.route->stops, (std::vector<RouteStop>{{0, 0, 0}, {3, 9, 9}}));

  // By range 3 only the short hops are allowed.
  const auto hops = network.findRoute(0, 3, {3, false});
  ASSERT_TRUE(hops.route);
  EXPECT_EQ(hops.route->stops,
            (std::vector<RouteStop>{{0, 0, 0}, {1, 3, 3}, {2, 3, 6}, {3, 3, 9}}));

  // By range 6 the fewest jumps are two of 6 and 3 cells, or 3 and 6 cells.
  const auto fewest = network.findRoute(0, 3, {6, true});
  ASSERT_TRUE(fewest.route);
  EXPECT_EQ(fewest.route->jumps(), 2);
  EXPECT_EQ(fewest.route->distance, 9);
}

TEST_F(SmallSector, SameSystemIsARouteOfNoJumps) {
  for (const RouteOptions& options : {RouteOptions{}, RouteOptions{1, true}}) {
    const auto outcome = network.findRoute(4, 4, options);
    ASSERT_TRUE(outcome.route);
    EXPECT_EQ(outcome.route->stops, (std::vector<RouteStop>{{4, 0, 0}}));
    EXPECT_EQ(outcome.route->distance, 0);
  }
}

TEST_F(SmallSector, ARaisedStopEndsTheSearch) {
  std::atomic<bool> stop{true};
  for (const RouteOptions& options : {RouteOptions{}, RouteOptions{3, false}}) {
    try {
      network.findRoute(0, 3, options, &stop);
      ADD_FAILURE() << "the search was not stopped";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kCancelled);
    }
  }
  stop = false;
  EXPECT_TRUE(network.findRoute(0, 3, {3, false}, &stop).route);
}

TEST_F(SmallSector, UnreachableNamesTheNearestReachableSystem) {
  const auto outcome = network.findRoute(0, 4, {10, false});
  ASSERT_FALSE(outcome.route);
  EXPECT_EQ(outcome.noRoute.nearest, 3u);
  EXPECT_EQ(outcome.noRoute.distanceToTarget, 91);
  // Nothing reachable at all: the start is the nearest.
  const auto alone = network.findRoute(4, 0, {});
  ASSERT_FALSE(alone.route);
  EXPECT_EQ(alone.noRoute.nearest, 4u);
  EXPECT_EQ(alone.noRoute.distanceToTarget, 100);
}

// Positions at the ends of the 64-bit range and far apart: the grid falls back to its table of
// filled buckets and its arithmetic must not overflow.
TEST(FindRoute, ByRangeAmongFarFlungSystems) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const std::vector<StarSystem> systems{
      makeSystem("A", kMax, kMax, kMax, {"G2"}), makeSystem("B", kMax - 1, kMax, kMax, {"G2"}),
      makeSystem("C", kMin, kMin, kMin, {"G2"}), makeSystem("D", kMin + 1, kMin, kMin, {"G2"}),
      makeSystem("E", 0, 0, 0, {"G2"}),          makeSystem("F", 1, 1, 1, {"G2"}),
  };
  const RouteNetwork network(systems, {});
  for (const std::int64_t range : {1, 2, 1000}) {
    // (So far out, doubles cannot tell the two apart: their rounded distance is 0.)
    EXPECT_TRUE(network.findRoute(0, 1, {range, false}).route);
    EXPECT_TRUE(network.findRoute(2, 3, {range, false}).route);
    EXPECT_FALSE(network.findRoute(0, 2, {range, false}).route);
  }
  EXPECT_FALSE(network.findRoute(4, 5, {1, false}).route);
  EXPECT_TRUE(network.findRoute(4, 5, {2, false}).route);
}

TEST(ParseRange, TakesWholeNumbersFromOne) {
  EXPECT_EQ(parseRange("1", "--range"), 1);
  EXPECT_EQ(parseRange("14", "--range"), 14);
  EXPECT_EQ(parseRange("9223372036854775807", "--range"), std::numeric_limits<std::int64_t>::max());
  for (const char* bad :
       {"0", "-1", "2.5", "3.0", "", " 3", "+3", "1e3", "x", "9223372036854775808"}) {
    SCOPED_TRACE(bad);
    try {
      parseRange(bad, "--range");
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
      EXPECT_THAT(e.what(), ::testing::HasSubstr("--range"));
    }
  }
}

}  // namespace
}  // namespace corv
