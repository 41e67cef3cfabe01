// The scene holds what the map writer lays out: the same positions, stars, types and jumps.
#include "map/scene.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/error.h"
#include "map/make_map.h"
#include "map/map_test_support.h"
#include "map/scene_build.h"
#include "map/shared_cells.h"
#include "map/system_groups.h"

namespace corv {
namespace {

using testing::makeSystem;

// Alpha and Beta share cell (3, 4), so every test built on this sample goes through the overlap
// handling. The tests address systems by index, so the order here must stay.
std::vector<StarSystem> sampleSystems() {
  return {makeSystem("Alpha", 3, 4, 2, {"M3", "K5"}),          // tweak (12, 12)
          makeSystem("Beta", 3, 4, -1, {"NS"}),                // shares Alpha's cell
          makeSystem("Gamma", 6, 2, 0, {"M0", "G0I", "K0"})};  // two large stars
}

TEST(BuildScene, HoldsThePlacementTheWriterComputes) {
  std::vector<StarSystem> systems = sampleSystems();
  // buildScene writes drawnPos into the vector it is given, so the second placement works on a
  // copy taken before that call.
  std::vector<StarSystem> placed = systems;
  std::ostringstream sceneLines;
  const MapParameters p;
  const Scene scene = buildScene(p, systems, {{"Alpha", "Gamma"}, {"Beta", "Beta"}}, sceneLines);

  std::ostringstream heldLines;
  DefDict defDict;
  // findOverlaps runs as an argument, before placeSystems, so its lines come first in heldLines.
  // The streams match only if buildScene reports in the same order.
  const std::vector<Point> positions =
      placeSystems(placed, findOverlaps(placed, heldLines), defDict, heldLines);
  EXPECT_EQ(sceneLines.str(), heldLines.str());
  ASSERT_EQ(scene.size(), 3u);
  for (std::size_t i = 0; i < scene.size(); ++i) {
    EXPECT_EQ(scene.groupPos(i), positions[i]) << i;
    EXPECT_EQ(scene.drawnPos(i), placed[i].drawnPos) << i;
    EXPECT_EQ(systems[i].drawnPos, placed[i].drawnPos) << i;
  }
  // The centre of cell (3, 4) is (450, 600). Alpha is the first of two systems there and moves by
  // (-30, 30) to (420, 630); its tweak (12, 12) then gives the group position (432, 642).
  EXPECT_EQ(scene.groupPos(0), (Point{432, 642}));
  EXPECT_EQ(scene.drawnPos(0), (Point{420, 630}));
  EXPECT_EQ(scene.name(2), "Gamma");
  EXPECT_EQ(scene.cell(1).z, -1);

  // Types in the order of the gradient definitions; stars in display order with their offsets.
  std::vector<std::string> typeNames;
  for (const SceneStarType& type : scene.types)
    typeNames.push_back(type.name);
  EXPECT_EQ(typeNames, (std::vector<std::string>{"K5", "M3", "NS", "G0I", "K0", "M0"}));
  // Three definitions a type, stored side by side, so entry 3 * t is the first one of type t.
  ASSERT_EQ(defDict.size(), 3 * typeNames.size());
  for (std::size_t t = 0; t < typeNames.size(); ++t)
    EXPECT_EQ(defDict.entries()[3 * t].first, "rg" + typeNames[t] + "a");
  const auto gamma = scene.stars(2);
  ASSERT_EQ(gamma.size(), 3u);
  EXPECT_EQ(scene.types[gamma[0].type].name, "G0I");
  // The outer parentheses keep the preprocessor from splitting the macro arguments at the commas
  // inside the braces.
  EXPECT_EQ((std::pair<int, int>{gamma[2].dx, gamma[2].dy}), (std::pair<int, int>{-12, 36}));
  EXPECT_EQ(scene.stars(1).size(), 1u);
  EXPECT_EQ(scene.stars(1)[0].dx, 0);

  const SceneStarType& ns = scene.types[2];
  EXPECT_TRUE(ns.jets);
  EXPECT_EQ(ns.size, 0.375);
  EXPECT_EQ(ns.colours[0], (Rgb{0xc8, 0x64, 0x00}));
  EXPECT_FALSE(scene.types[0].jets);

  ASSERT_EQ(scene.jumps().size(), 2u);
  EXPECT_EQ(scene.jumps()[0].from, 0u);
  EXPECT_EQ(scene.jumps()[0].to, 2u);
  EXPECT_EQ(scene.jumps()[0].distance, 4);  // (3, -2, -2)
  EXPECT_EQ(scene.jumps()[1].from, scene.jumps()[1].to);
}

TEST(BuildScene, RefusesWhatTheWriterRefuses) {
  std::ostringstream ignored;
  std::vector<StarSystem> systems = sampleSystems();
  EXPECT_THROW(buildScene(MapParameters{}, systems, {{"Alpha", "Nowhere"}}, ignored), Error);
  systems.push_back(makeSystem("Odd", 1, 1, 0, {"A0III"}));
  // The jump list is empty, so the refusal can only come from the added star type.
  EXPECT_THROW(buildScene(MapParameters{}, systems, {}, ignored), Error);
}

TEST(DrawSectorMap, YieldsTheSceneItWrote) {
  testing::TempDir dir;
  MapParameters p;
  p.filename = dir.file("map.svg");
  std::vector<StarSystem> systems = sampleSystems();
  std::ostringstream ignored;
  const Scene scene = drawSectorMap(p, systems, {{"Alpha", "Gamma"}}, ignored);
  EXPECT_EQ(scene.size(), 3u);
  EXPECT_EQ(scene.jumps().size(), 1u);
  // A lower bound only: two positions and one cell for each of the three systems, before names,
  // stars and jumps.
  EXPECT_GT(scene.memoryBytes(), 3 * (sizeof(Point) * 2 + sizeof(SceneCell)));
}

}  // namespace
}  // namespace corv
