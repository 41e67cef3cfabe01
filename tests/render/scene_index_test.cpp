// The scene index finds exactly what a full scan finds, and hit testing picks the nearest symbol.
#include "render/scene_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "map/scene_build.h"
#include "stars/sector.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

// A random sector with its found jumps and a few long ones across the map.
Scene randomScene() {
  const MapParameters p = testing::box(60, 40, -3, 3, 0.05);
  MersenneSource random(3);
  std::ostringstream ignored;
  std::vector<StarSystem> systems = createSystems(p, random, ignored);
  std::vector<Jump> jumps = findJumps(systems);
  // The stride needs at least five systems, or it would be 0 and the loop would not end. Each pick
  // is joined to its mirror in the list: with 1000 systems the stride is 200, and 0 pairs with
  // 999, 200 with 799.
  for (std::size_t i = 0; i + 1 < systems.size(); i += systems.size() / 5)
    jumps.push_back({systems[i].name, systems[systems.size() - 1 - i].name});
  return buildScene(p, systems, jumps, ignored);
}

LayoutRect randomRect(std::mt19937& random) {
  // The range runs past the map, which is 9150 units wide, so some rectangles lie partly or wholly
  // outside it.
  std::uniform_real_distribution<double> at(-500, 9700);
  std::uniform_real_distribution<double> side(0, 3000);
  const double left = at(random);
  const double top = at(random);
  // Sides are never negative, so left <= right and top <= bottom hold for every rectangle.
  return {left, top, left + side(random), top + side(random)};
}

TEST(SceneIndex, QueriesFindWhatAFullScanFinds) {
  const Scene scene = randomScene();
  ASSERT_GT(scene.size(), 500u);
  const SceneIndex index(scene);
  std::mt19937 random(5);
  std::vector<std::uint32_t> found;
  for (int round = 0; round < 200; ++round) {
    // The first round covers the whole map, so every system must come back.
    const LayoutRect rect = round == 0 ? LayoutRect{-1e9, -1e9, 1e9, 1e9} : randomRect(random);
    // Margins cycle through 0, 100 and 200: round 5 gives 5 % 3 = 2, so 200.
    const double margin = round % 3 * 100.0;
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < scene.size(); ++i) {
      const Point p = scene.groupPos(i);
      // The edges count as inside, and it is the group position that decides, not how far the
      // symbol reaches.
      if (p.x >= rect.left - margin && p.x <= rect.right + margin && p.y >= rect.top - margin &&
          p.y <= rect.bottom + margin) {
        expected.push_back(i);
      }
    }
    // The vector is reused from round to round, so the query must replace its contents. Comparing
    // whole vectors also requires ascending order without duplicates.
    index.systemsNear(rect, margin, found);
    EXPECT_EQ(found, expected) << round;
    // The star runs hold at least every star of those systems, at its centre.
    std::vector<std::span<const IndexedStar>> runs;
    index.starsNear(rect, margin, runs);
    // Runs may hold stars from beyond the rectangle, so the check is only that the expected ones
    // are among them.
    std::multiset<std::tuple<float, float, std::uint32_t>> stars;
    for (const auto& run : runs)
      for (const IndexedStar& star : run)
        stars.insert({star.x, star.y, star.type});
    for (std::uint32_t i : expected) {
      for (const SceneStar& star : scene.stars(i)) {
        const double shift = scene.types[star.type].size * scene.scale;
        // Floats are compared exactly: the centre is worked out in double and narrowed once, and
        // the index must arrive at the same value.
        const auto centre = std::make_tuple(
            static_cast<float>(scene.groupPos(i).x + shift * star.dx),
            static_cast<float>(scene.groupPos(i).y + shift * star.dy), std::uint32_t{star.type});
        EXPECT_TRUE(stars.contains(centre)) << round << " system " << i;
      }
    }

    expected.clear();
    for (std::uint32_t j = 0; j < scene.jumps().size(); ++j) {
      const Point a = scene.drawnPos(scene.jumps()[j].from);
      const Point b = scene.drawnPos(scene.jumps()[j].to);
      // A jump counts when its bounding box meets the rectangle, even if the line itself does not.
      // A line from (0, 0) to (1000, 1000) is expected for x 800 to 900, y 100 to 200, though it
      // passes below.
      if (std::min(a.x, b.x) <= rect.right && std::max(a.x, b.x) >= rect.left &&
          std::min(a.y, b.y) <= rect.bottom && std::max(a.y, b.y) >= rect.top) {
        expected.push_back(j);
      }
    }
    index.jumpsIn(rect, found);
    EXPECT_EQ(found, expected) << round;
    std::vector<std::span<const IndexedLine>> lines;
    index.linesNear(rect, lines);
    for (std::uint32_t j : expected) {
      const Point a = scene.drawnPos(scene.jumps()[j].from);
      const auto same = [&](const IndexedLine& l) {
        // A stored line is recognised by its first point, which must be the jump's from end
        // narrowed to float.
        return l.x1 == static_cast<float>(a.x) && l.y1 == static_cast<float>(a.y);
      };
      EXPECT_TRUE(
          std::any_of(lines.begin(), lines.end(),
                      [&](const auto& run) { return std::any_of(run.begin(), run.end(), same); }))
          << round << " jump " << j;
    }
  }
}

TEST(SceneIndex, HitTestPicksTheNearestSymbolThatReachesThePoint) {
  const Scene scene = randomScene();
  const SceneIndex index(scene);
  std::mt19937 random(9);
  // The range is the map's width, used for y as well. The map is less tall, so some points fall
  // below it and may hit nothing.
  std::uniform_real_distribution<double> at(0, 9150);
  for (int round = 0; round < 300; ++round) {
    const Point point{at(random), at(random)};
    const double minRadius = round % 2 * 80.0;
    std::optional<std::size_t> expected;
    double best = INFINITY;
    for (std::size_t i = 0; i < scene.size(); ++i) {
      const double d = std::hypot(point.x - scene.groupPos(i).x, point.y - scene.groupPos(i).y);
      // A system must reach the point before its distance matters: at 60 units a symbol of radius
      // 50 is passed over with minRadius 0 but qualifies with 80. The <= against best gives a tie
      // to the higher index, and hitTest must settle ties the same way.
      if (d <= std::max(symbolRadius(scene, i), minRadius) && d <= best) {
        expected = i;
        best = d;
      }
    }
    EXPECT_EQ(index.hitTest(point, minRadius), expected) << round;
  }
}

// The radius is the largest sum of a star's offset and its halo, times the map scale. In Pair the
// first star gives 0.5 x 33.94 + 50 = 66.97 and the second 0.25 x 33.94 + 25 = 33.49, so the first
// decides and scale 2 makes it 133.94.
TEST(SymbolRadius, ReachesTheFarthestHaloOrJet) {
  std::vector<StarSystem> systems = {makeSystem("One", 2, 2, 0, {"M0"}),
                                     makeSystem("Pair", 4, 4, 0, {"K5", "M3"}),
                                     makeSystem("Pulsar", 6, 6, 0, {"NS"})};
  std::ostringstream ignored;
  MapParameters p;
  p.scale = 2;
  const Scene scene = buildScene(p, systems, {}, ignored);
  EXPECT_DOUBLE_EQ(symbolRadius(scene, 0), 2 * 25.0);
  // M3 at 0.25 x (24, 24) from the group position, with a halo of 25.
  EXPECT_DOUBLE_EQ(symbolRadius(scene, 1),
                   2 * std::max(0.5 * std::hypot(24, 24) + 50, 0.25 * std::hypot(24, 24) + 25));
  EXPECT_DOUBLE_EQ(symbolRadius(scene, 2), 2 * 48.0);

  const SceneIndex index(scene);
  // One lies in cell 2, at 300 units, with a radius of 50: 49 away hits, 51 misses, and a minimum
  // radius of 60 brings 51 back in.
  EXPECT_EQ(index.hitTest({300 + 49, 300}, 0), std::optional<std::size_t>(0));
  EXPECT_EQ(index.hitTest({300 + 51, 300}, 0), std::nullopt);
  EXPECT_EQ(index.hitTest({300 + 51, 300}, 60), std::optional<std::size_t>(0));

  // In view terms: one pixel per 10 units, so the M0 halo (radius 50) reaches 5 pixels, and
  // any symbol at least 4.
  const ViewTransform view{0.1, {-10, -10}};
  // The view puts One at 0.1 x 300 - 10 = 20 pixels. 4.9 pixels are 49 units, inside the halo; 5.2
  // are 52, outside.
  EXPECT_EQ(systemAt(index, view, {20 + 4.9, 20}), std::optional<std::size_t>(0));
  EXPECT_EQ(systemAt(index, view, {20 + 5.2, 20}), std::nullopt);
  // At this scale 4 pixels span 4000 units, so all three systems are within reach and the nearest
  // must win: One, drawn at 0.3 pixels.
  EXPECT_EQ(systemAt(index, {0.001, {0, 0}}, {0.3, 0.3}), std::optional<std::size_t>(0));
  EXPECT_EQ(systemAt(index, {}, {0, 0}), std::nullopt);

  const Scene empty;
  const SceneIndex none(empty);
  EXPECT_EQ(none.hitTest({0, 0}, 1000), std::nullopt);
  // Starting with a stale entry shows that a query clears the vector even when it finds nothing.
  std::vector<std::uint32_t> found{7};
  none.systemsNear({-1e9, -1e9, 1e9, 1e9}, 0, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace corv
