#include "routes/landmarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace corv {
namespace {

constexpr std::int64_t kInf = std::numeric_limits<std::int64_t>::max() / 4;
constexpr double kFar = std::numeric_limits<double>::infinity();

struct RandomGraph {
  LinkGraph graph;
  std::vector<CellPosition3> positions;
  std::vector<std::vector<double>> length;       // best total exact length, all pairs
  std::vector<std::vector<std::int64_t>> links;  // fewest links, all pairs
};

// A graph of `n` nodes in a small box and random links, often in several parts, with its
// distances from Floyd-Warshall.
RandomGraph randomGraph(std::mt19937& random, std::uint32_t n) {
  RandomGraph g;
  std::vector<std::vector<std::pair<std::uint32_t, double>>> adjacent(n);
  g.length.assign(n, std::vector<double>(n, kFar));
  g.links.assign(n, std::vector<std::int64_t>(n, kInf));
  for (std::uint32_t v = 0; v < n; ++v) {
    g.positions.push_back({std::int64_t(random() % 20), std::int64_t(random() % 20), 0});
    g.length[v][v] = g.links[v][v] = 0;
  }
  for (std::uint32_t j = 0; j < n; ++j) {
    const std::uint32_t a = random() % n, b = random() % n;
    if (a == b) continue;
    const double d = std::hypot(double(g.positions[a][0] - g.positions[b][0]),
                                double(g.positions[a][1] - g.positions[b][1]));
    adjacent[a].push_back({b, d});
    adjacent[b].push_back({a, d});
    g.length[a][b] = g.length[b][a] = std::min(g.length[a][b], d);
    g.links[a][b] = g.links[b][a] = 1;
  }
  for (std::uint32_t v = 0; v < n; ++v) {
    for (const auto& [to, d] : adjacent[v])
      g.graph.links.push_back({to, d});
    g.graph.start.push_back(g.graph.links.size());
  }
  for (std::uint32_t k = 0; k < n; ++k)
    for (std::uint32_t i = 0; i < n; ++i)
      for (std::uint32_t j = 0; j < n; ++j) {
        g.length[i][j] = std::min(g.length[i][j], g.length[i][k] + g.length[k][j]);
        g.links[i][j] = std::min(g.links[i][j], g.links[i][k] + g.links[k][j]);
      }
  return g;
}

// The bounds never exceed the true way and never drop by more than a link's cost along a link,
// which is what keeps a search led by them exact; and they are close to the true way often.
TEST(Landmarks, BoundsAreLowerAndConsistent) {
  std::mt19937 random(11);
  std::int64_t tight = 0;
  for (int round = 0; round < 30; ++round) {
    const RandomGraph g = randomGraph(random, 2 + round);
    const Landmarks landmarks(g.graph, g.positions, 4);
    const std::uint32_t n = g.graph.size();
    for (std::uint32_t v = 0; v < n; ++v) {
      for (std::uint32_t t = 0; t < n; ++t) {
        if (g.length[v][t] >= kFar) continue;
        EXPECT_LE(landmarks.lengthBound(v, t), g.length[v][t]) << v << " " << t;
        EXPECT_LE(landmarks.linkBound(v, t), g.links[v][t]) << v << " " << t;
        // Kept in 256ths of a cell, each link's length rounded down.
        tight += landmarks.lengthBound(v, t) > g.length[v][t] - 0.05 && g.length[v][t] > 0;
        for (const LinkGraph::Link& link : g.graph.linksOf(v)) {
          EXPECT_LE(landmarks.lengthBound(v, t), link.distance + landmarks.lengthBound(link.to, t));
          EXPECT_LE(landmarks.linkBound(v, t), 1 + landmarks.linkBound(link.to, t));
        }
      }
    }
  }
  EXPECT_GT(tight, 100);
}

TEST(Landmarks, NoneForAnEmptyGraph) {
  const Landmarks landmarks(LinkGraph{}, {}, 6);
  EXPECT_EQ(landmarks.count(), 0u);
}

}  // namespace
}  // namespace corv
