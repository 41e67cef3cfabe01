#include "routes/route.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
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

constexpr double kInf = std::numeric_limits<double>::infinity();

// A cost as the route finder compares it: lengths to a millionth of a cell, so that two sums of
// one length that differ in their last bits are equal and the jumps decide.
struct Pair {
  double first = kInf;
  double second = kInf;
  std::pair<double, double> compared() const {
    return {std::round(first * 1e6), std::round(second * 1e6)};
  }
  friend bool operator<(const Pair& a, const Pair& b) { return a.compared() < b.compared(); }
};

double exactDistance(const StarSystem& a, const StarSystem& b) {
  return std::hypot(double(a.x - b.x), double(a.y - b.y), double(a.z - b.z));
}

// Floyd-Warshall over all pairs, on the exact distances, with the costs compared as the route
// finder promises: (distance, jumps), or (jumps, distance) for the fewest jumps.
std::vector<std::vector<Pair>> allPairs(const std::vector<StarSystem>& systems,
                                        const std::vector<Jump>& jumps,
                                        const RouteOptions& options) {
  const std::size_t n = systems.size();
  std::vector<std::vector<Pair>> best(n, std::vector<Pair>(n));
  const auto edge = [&](std::size_t a, std::size_t b) {
    const double d = exactDistance(systems[a], systems[b]);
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
  double total = 0;
  for (std::size_t i = 1; i < route.stops.size(); ++i) {
    const std::uint32_t a = route.stops[i - 1].system, b = route.stops[i].system;
    const std::int64_t d = roundedDistance(systems[a], systems[b]);
    if (options.range) {
      EXPECT_LE(d, *options.range);
    } else {
      EXPECT_TRUE(linked(systems, jumps, a, b)) << systems[a].name << " " << systems[b].name;
    }
    total += exactDistance(systems[a], systems[b]);
    // Shown: each jump rounded, and the exact total rounded.
    EXPECT_EQ(route.stops[i].jump, d);
    EXPECT_EQ(route.stops[i].total, std::int64_t(total + 0.5));
  }
  EXPECT_NEAR(route.exactDistance, total, 1e-9);
  EXPECT_EQ(route.distance, route.stops.back().total);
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
    // Without landmarks, as for a single route, and with them, as in the window; by range also
    // with the range prepared, as the window finds its later routes by that range.
    const RouteNetwork plain(sector.systems, sector.jumps);
    const RouteNetwork led = [&] {
      RouteNetwork network(sector.systems, sector.jumps);
      network.prepareLandmarks();
      return network;
    }();
    RouteNetwork ranged(sector.systems, sector.jumps);
    for (const RouteNetwork* network : {&plain, &led, static_cast<const RouteNetwork*>(&ranged)}) {
      for (const RouteOptions& options : table) {
        if (network == &ranged) {
          if (!options.range) continue;
          ranged.prepareRange(*options.range);
          ASSERT_EQ(ranged.preparedRange(), options.range);
        }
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
            const double jumps = static_cast<double>(route.jumps());
            const Pair found = options.fewestJumps ? Pair{jumps, route.exactDistance}
                                                   : Pair{route.exactDistance, jumps};
            EXPECT_EQ(found.compared(), best[from][to].compared());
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

// Three systems on a diagonal, the middle one halfway: each half is 3.46 cells, shown as 3, and the
// whole 6.93, shown as 7. Adding rounded hops made the two hops (6) beat the one jump (7); on the
// exact lengths they are as long as the jump, which wins by having fewer jumps, and a route that
// must take the hops shows their exact total rounded.
TEST(FindRoute, ComparesExactLengthsAndRoundsOnlyWhatIsShown) {
  const std::vector<StarSystem> systems{makeSystem("A", 0, 0, 0, {"G2"}),
                                        makeSystem("B", 2, 2, 2, {"G2"}),
                                        makeSystem("C", 4, 4, 4, {"G2"})};
  const std::vector<Jump> jumps{{"A", "B"}, {"B", "C"}, {"A", "C"}};
  const std::vector<RouteStop> oneJump{{0, 0, 0}, {2, 7, 7}};
  const std::vector<RouteStop> twoHops{{0, 0, 0}, {1, 3, 3}, {2, 3, 7}};
  const struct {
    RouteOptions options;
    std::vector<RouteStop> stops;
  } table[] = {
      {{std::nullopt, false}, oneJump},
      {{std::nullopt, true}, oneJump},
      {{7, false}, oneJump},
      {{7, true}, oneJump},
      {{1'000'000'000, false}, oneJump},
      {{std::numeric_limits<std::int64_t>::max(), true}, oneJump},
      {{3, false}, twoHops},
      {{6, true}, twoHops},
  };
  RouteNetwork led(systems, jumps);
  led.prepareLandmarks();
  for (const RouteNetwork& network : {RouteNetwork(systems, jumps), led}) {
    for (const auto& [options, stops] : table) {
      SCOPED_TRACE(
          fmt::format("range {} fewest {}", options.range.value_or(0), options.fewestJumps));
      const RouteOutcome outcome = network.findRoute(0, 2, options);
      ASSERT_TRUE(outcome.route);
      EXPECT_EQ(outcome.route->stops, stops);
      EXPECT_EQ(outcome.route->distance, 7);
      EXPECT_NEAR(outcome.route->exactDistance, std::sqrt(48.0), 1e-9);
    }
  }
}

// Many systems within reach of each other and a target beyond everyone's: the search settles
// them all, which is long enough to report its progress several times.
class CrowdAndFar : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 random(3);
    for (int i = 0; i < 3000; ++i) {
      systems.push_back(makeSystem(fmt::format("S{}", i), random() % 60, random() % 60,
                                   int(random() % 20), {"G2"}));
    }
    systems.push_back(makeSystem("Far", 5000, 5000, 0, {"G2"}));
  }
  std::uint32_t far() const { return static_cast<std::uint32_t>(systems.size() - 1); }
  std::vector<StarSystem> systems;
};

TEST_F(CrowdAndFar, ReportsHowFarTheSearchHasCome) {
  const RouteNetwork network(systems, {});
  std::vector<std::pair<std::uint64_t, std::uint64_t>> heard;
  const auto outcome = network.findRoute(
      0, far(), {90, false}, nullptr,
      [&](std::uint64_t done, std::uint64_t total) { heard.emplace_back(done, total); });
  EXPECT_FALSE(outcome.route);
  ASSERT_GT(heard.size(), 2u);
  const std::uint64_t total = std::uint64_t(roundedDistance(systems[0], systems[far()]));
  std::uint64_t last = 0;
  for (const auto& [done, whole] : heard) {
    EXPECT_EQ(whole, total);
    EXPECT_GE(done, last);  // the nearest approach only ever comes nearer
    last = done;
  }
  // The last word is how near it came.
  EXPECT_EQ(heard.back().first, total - std::uint64_t(outcome.noRoute.distanceToTarget));

  // A route found says it went all the way.
  heard.clear();
  network.findRoute(0, 1, {90, true}, nullptr, [&](std::uint64_t done, std::uint64_t whole) {
    heard.emplace_back(done, whole);
  });
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().first, heard.back().second);
}

// A run's cancellable progress throws once the run is cancelled: the search ends there, at
// its first report, long before it would have ended.
TEST_F(CrowdAndFar, ProgressThatThrowsEndsTheSearch) {
  const RouteNetwork network(systems, {});
  for (const RouteOptions& options : {RouteOptions{90, false}, RouteOptions{90, true}}) {
    int reports = 0;
    try {
      network.findRoute(0, far(), options, nullptr, [&](std::uint64_t, std::uint64_t) {
        ++reports;
        throw Error(Error::Kind::kCancelled, "the run was cancelled");
      });
      ADD_FAILURE() << "the search was not stopped";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kCancelled);
    }
    EXPECT_EQ(reports, 1);
  }
  // The network's own preparation polls too.
  int polls = 0;
  EXPECT_THROW(RouteNetwork(std::vector<StarSystem>(100'000, systems[0]), {},
                            [&] {
                              if (++polls == 2) throw Error(Error::Kind::kCancelled, "cancelled");
                            }),
               Error);
  EXPECT_EQ(polls, 2);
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
  RouteNetwork network(systems, {});
  for (const std::int64_t range : {1, 2, 1000}) {
    for (const bool prepared : {false, true}) {
      if (prepared) network.prepareRange(range);
      // (So far out, doubles cannot tell the two apart: their rounded distance is 0.)
      EXPECT_TRUE(network.findRoute(0, 1, {range, false}).route);
      EXPECT_TRUE(network.findRoute(2, 3, {range, false}).route);
      EXPECT_FALSE(network.findRoute(0, 2, {range, false}).route);
    }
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
