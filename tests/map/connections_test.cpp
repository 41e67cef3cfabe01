/*
 * Checks the way from named jumps to the lines on the map in three steps, each with input made by
 * hand. findConnections() looks up both ends of a jump by name and takes the distance from the
 * cells but the end points from the drawn positions. labelPosition() then puts the distance beside
 * the middle of the line. drawConnections() writes line and label as SVG, with layout units turned
 * into the units of the file.
 */
#include "map/connections.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "map/map_test_support.h"

namespace corv {
namespace {

using testing::makeSystem;

struct LabelCase {
  const char* line;
  Point start;
  Point end;
  Point label;
};

// The label is the line's midpoint plus a push that ignores length and drawing direction: the long
// and the short 45 degree lines both get 45 to the right. y grows downward, so a smaller y is
// higher up.
TEST(LabelPosition, DisplacementDependsOnSteepnessOnly) {
  const LabelCase cases[] = {
      {"horizontal", {300, 450}, {750, 450}, {525, 427.5}},
      {"horizontal, drawn leftward", {750, 450}, {300, 450}, {525, 427.5}},
      {"vertical", {300, 450}, {300, 1050}, {309, 750}},
      {"vertical, drawn upward", {300, 1050}, {300, 450}, {309, 750}},
      {"both ends in one point", {300, 450}, {300, 450}, {309, 450}},
      {"45 degrees falling", {300, 300}, {600, 600}, {495, 450}},
      {"45 degrees rising", {300, 600}, {600, 300}, {495, 450}},
      {"45 degrees, short", {270, 480}, {330, 420}, {345, 450}},
      {"slope -3", {300, 300}, {450, 750}, {402, 561}},
      {"slope -1/3", {300, 300}, {750, 450}, {498, 339}},
      {"slope 1/3", {300, 450}, {750, 300}, {498, 339}},
  };
  for (const LabelCase& c : cases) {
    const Point label = labelPosition({c.start, c.end, 0});
    EXPECT_NEAR(label.x, c.label.x, 1e-9) << c.line;
    EXPECT_NEAR(label.y, c.label.y, 1e-9) << c.line;
  }
  // Below 10 degrees the upward push is cut to 0.8 of it: slope -1/6 is 9.46 degrees.
  const Point shallow = labelPosition({{300, 300}, {1200, 450}, 0});
  // The midpoint is (750, 375), so the push is about 14.59 left and 34.05 up. Uncut it would be
  // 42.57 up, and y about 332.43.
  EXPECT_NEAR(shallow.x, 735.4054054, 1e-6);
  EXPECT_NEAR(shallow.y, 340.9459459, 1e-6);
}

TEST(FindConnections, DistancesFromCellsAndPointsFromDrawnPositions) {
  std::vector<StarSystem> systems = {
      makeSystem("O", 10, 10, 0, {"G2"}), makeSystem("P", 13, 14, 0, {"G2"}),
      makeSystem("Q", 11, 11, 1, {"G2"}), makeSystem("R", 11, 11, 0, {"G2"}),
      makeSystem("S", 16, 17, 8, {"G2"}), makeSystem("T", 20, 20, 0, {"G2"}),
      makeSystem("U", 20, 20, 1, {"G2"}), makeSystem("V", 10, 10, 0, {"G2"}),
  };
  for (std::size_t i = 0; i < systems.size(); ++i) {
    // Drawn positions unlike the cells, so that taking one for the other would show in the
    // distances or the end points.
    systems[i].drawnPos = {static_cast<double>(i), 2.0 * static_cast<double>(i)};
  }
  const std::vector<Jump> jumps = {{"O", "P"}, {"O", "Q"}, {"O", "R"}, {"O", "S"},
                                   {"O", "T"}, {"O", "U"}, {"O", "V"}, {"P", "P"}};
  const std::vector<Connection> connections = findConnections(systems, jumps);
  // Straight distances in three dimensions, rounded to the nearest whole number: O to Q is the
  // root of 3, 1.73, so 2; O to R is the root of 2, 1.41, so 1.
  const std::int64_t distances[] = {5, 2, 1, 12, 14, 14, 0, 0};
  ASSERT_EQ(connections.size(), jumps.size());
  for (std::size_t i = 0; i < jumps.size(); ++i) {
    EXPECT_EQ(connections[i].distance, distances[i]) << jumps[i].first << "-" << jumps[i].second;
  }
  EXPECT_EQ(connections[1], (Connection{{0, 0}, {2, 4}, 2}));
  EXPECT_EQ(connections[7], (Connection{{1, 2}, {1, 2}, 0}));
}

TEST(FindConnections, DuplicateNamesFindTheFirstSystem) {
  std::vector<StarSystem> systems = {makeSystem("B", 1, 1, 0, {"G2"}),
                                     makeSystem("A", 2, 2, 0, {"G2"}),
                                     makeSystem("A", 9, 9, 0, {"G2"})};
  systems[1].drawnPos = {300, 300};
  systems[2].drawnPos = {1350, 1350};
  const auto connections = findConnections(systems, {{"A", "B"}, {"B", "A"}});
  EXPECT_EQ(connections[0].start, (Point{300, 300}));
  // The second "A" would give 11 here, the root of 128 rounded.
  EXPECT_EQ(connections[0].distance, 1);
  EXPECT_EQ(connections[1].end, (Point{300, 300}));
}

TEST(FindConnections, RefusesAJumpToAnUnknownSystem) {
  const std::vector<StarSystem> systems = {makeSystem("A", 1, 1, 0, {"G2"})};
  try {
    // Names are matched by case, so "a" is unknown although "A" exists. The valid first jump does
    // not save the list.
    findConnections(systems, {{"A", "A"}, {"A", "a"}});
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kRefusedInput);
    EXPECT_EQ(e.value(), "a");
    EXPECT_NE(e.message().find("\"A\" to \"a\""), std::string::npos) << e.message();
  }
  EXPECT_TRUE(findConnections(systems, {}).empty());
}

TEST(DrawConnections, TwoLinesPerConnection) {
  MapParameters p;
  StringSink out;
  // 300 layout units become 79.375 in the file, a factor of about 0.264583. The label's y of
  // 113.109375 is 427.5 by the same factor, the height labelPosition() gives for this line.
  drawConnections(p, out, {{{300, 450}, {750, 450}, 3}});
  EXPECT_EQ(out.text(),
            "<g><line style=\"stroke:rgb(255,255,255); stroke-width:1.322917\" x1=\"79.375000\" "
            "y1=\"119.062500\" x2=\"198.437500\" y2=\"119.062500\" />\n"
            "<text x=\"138.906250\" y=\"113.109375\" font-size=\"10.583333\" "
            "font-family=\"Ariel,Helvetica,sans-serif\" fill=\"white\">3</text></g>\n");

  // The font size follows the scale: 10.583333 times 0.5 is 5.291667.
  const std::pair<double, const char*> fontSizes[] = {{0.5, "font-size=\"5.291667\""},
                                                      {1.5, "font-size=\"15.875000\""},
                                                      {2, "font-size=\"21.166667\""}};
  for (const auto& [scale, fontSize] : fontSizes) {
    p.scale = scale;
    StringSink scaled;
    drawConnections(p, scaled, {{{300, 450}, {300, 450}, 0}});
    EXPECT_NE(scaled.text().find(fontSize), std::string::npos) << scale;
  }
}

}  // namespace
}  // namespace corv
