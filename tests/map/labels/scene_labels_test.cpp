// The placement of names and distance labels: small scenes laid out by hand, in layout units at
// text scale 1 (names 50 units tall, distance labels 40, stars' cores 40 from their centres).
#include "map/labels/scene_labels.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "map/connections.h"
#include "map/page_size.h"

namespace corv {
namespace {

// Lays out small hand-made scenes and checks where names and distance labels end up, which are
// dropped, and that no two labels cross. The scene tests share one path: sceneOf builds the scene,
// nameRanks may order the names, placeSceneLabels places them, and spotOf turns a placed name back
// into the index of the spot it took. Systems are known by their index in the star list
// throughout, so expectations, ranks, marks and jumps must follow that order. The last test drives
// LabelPlacer directly with plain boxes, where the results of earlier calls decide those of later
// ones.
constexpr double kNameFontUnits = 50.0;
constexpr double kJumpFontUnits = 40.0;

struct Star {
  const char* name;
  double x;
  double y;
};

// Gives every system the same position twice, so its drawn place and its group's place coincide
// and the tests can reason from one point per star. Jumps name their ends by index into stars: {1,
// 2, 10} joins the second and third stars with distance 10.
Scene sceneOf(const std::vector<Star>& stars, const std::vector<SceneJump>& jumps = {}) {
  Scene scene;
  scene.types.push_back({"G2", 1.0, {}, false});
  const SceneStar star{0, 0, 0};
  for (const Star& s : stars)
    scene.addSystem({s.x, s.y}, {s.x, s.y}, {}, s.name, {&star, 1});
  for (const SceneJump& jump : jumps)
    scene.addJump(jump);
  return scene;
}

std::vector<std::uint32_t> all(std::size_t count) {
  std::vector<std::uint32_t> items(count);
  for (std::size_t i = 0; i < count; ++i)
    items[i] = static_cast<std::uint32_t>(i);
  return items;
}

// Which of nameSpots the name of `system` took; nullopt when it was left out.
std::optional<std::size_t> spotOf(const Scene& scene, const SceneLabels& placed,
                                  std::uint32_t system) {
  // A name missing from the list means it was left out, hence nullopt after the loop. A name that
  // is listed but sits at no known spot also ends in nullopt, but ADD_FAILURE has by then failed
  // the test, so it cannot pass for an expected kLeftOut.
  for (const PlacedText& name : placed.names) {
    if (name.item != system) continue;
    const double width = estimatedNameWidth(scene.name(system), kNameFontUnits);
    // Recomputes the candidate spots with the same width estimate and font the placement was
    // given. That is why the comparison below can ask for exact equality of doubles; a test
    // placing names at another font size would find no match here.
    const std::vector<Point> spots = nameSpots(scene.drawnPos(system), width, kNameFontUnits);
    for (std::size_t s = 0; s < spots.size(); ++s) {
      if (spots[s].x == name.at.x && spots[s].y == name.at.y) return s;
    }
    ADD_FAILURE() << scene.name(system) << " is at none of its places";
  }
  return std::nullopt;
}

// Pools names and distance labels, so a name crossing a distance label counts as well as two names
// crossing. Starting b after a counts a pair once and keeps a box from being compared with itself:
// three boxes that all cross one another give 3.
std::size_t overlaps(const SceneLabels& placed) {
  std::vector<LabelBox> boxes;
  for (const auto* list : {&placed.names, &placed.jumps})
    for (const PlacedText& text : *list)
      boxes.push_back(text.box);
  std::size_t count = 0;
  for (std::size_t a = 0; a < boxes.size(); ++a)
    for (std::size_t b = a + 1; b < boxes.size(); ++b)
      count += boxes[a].overlaps(boxes[b]) ? 1 : 0;
  return count;
}

// Indices into the result of nameSpots, whose order is the order of preference: right of the star
// is tried before left. Reordering the spots there changes what these constants mean.
constexpr std::size_t kRight = 0;
constexpr std::size_t kLeft = 1;
constexpr std::optional<std::size_t> kLeftOut = std::nullopt;

// A page so narrow that a name has room only right of its star: two names that would cross
// there cannot both show.
constexpr LabelBox kNarrowPage{-10, -100, 2000, 100};

// marked and expected are indexed by system. marked may be shorter than the star list, as in the
// case with {true} for three stars, where the systems past its end count as unmarked. An empty
// expected list asks just that every name is shown, wherever it lands.
struct NameCase {
  const char* what;
  std::vector<Star> stars;
  std::vector<SceneJump> jumps;
  std::vector<bool> marked;
  std::optional<LabelBox> page;  // placed within it; otherwise anywhere
  std::vector<std::optional<std::size_t>> expected;
};

TEST(SceneLabels, NamesTakeTheFirstFreePlaceByRank) {
  // On the narrow page one of these two names must go, so the survivor reveals which ranked
  // higher. The cases then stack the rules: sector order alone keeps Vega Prime, a jump lifts
  // Bazar Minor over it, and a mark on Vega Prime beats that jump. Far stands at x = 1500, clear
  // of the contest, merely to give the jump its other end.
  const std::vector<Star> crossing = {{"Vega Prime", 0, 0}, {"Bazar Minor", 100, 60}};
  const NameCase cases[] = {
      {"a lone name stays right of its star, as in the map file",
       {{"Vega Prime", 0, 0}},
       {},
       {},
       std::nullopt,
       {kRight}},
      {"the neighbour's star blocks the right: the first moves left",
       {{"Vega Prime", 0, 0}, {"Bazar", 150, 0}},
       {},
       {},
       std::nullopt,
       {kLeft, kRight}},
      {"no room left: the first in the sector's order shows, the other is left out",
       crossing,
       {},
       {},
       kNarrowPage,
       {kRight, kLeftOut}},
      {"a marked system's name comes first",
       crossing,
       {},
       {false, true},
       kNarrowPage,
       {kLeftOut, kRight}},
      {"a system with a jump route comes before one without",
       {{"Vega Prime", 0, 0}, {"Bazar Minor", 100, 60}, {"Far", 1500, 40}},
       {{1, 2, 10}},
       {},
       kNarrowPage,
       {kLeftOut, kRight, kRight}},
      {"a marked system comes before one with a jump route",
       {{"Vega Prime", 0, 0}, {"Bazar Minor", 100, 60}, {"Far", 1500, 40}},
       {{1, 2, 10}},
       {true},
       kNarrowPage,
       {kRight, kLeftOut, kRight}},
      {"four around one: the names go round it",
       {{"Centre", 0, 0},
        {"East", 150, 0},
        {"West", -150, 0},
        {"North", 0, -150},
        {"South", 0, 150}},
       {},
       {},
       std::nullopt,
       {}},
  };
  for (const NameCase& c : cases) {
    const Scene scene = sceneOf(c.stars, c.jumps);
    const std::vector<std::uint32_t> systems = all(scene.size());
    const std::vector<std::uint8_t> ranks = nameRanks(scene, c.marked);
    // The scene's jumps are not passed on for labelling: here they matter through nameRanks alone,
    // and no distance label can take space from a name. Without a page in the case, the area is
    // 20000 units wide and withinArea is false, so the edge plays no part.
    const SceneLabels placed =
        placeSceneLabels({.scene = scene,
                          .systems = systems,
                          .jumps = {},
                          .ranks = &ranks,
                          .nameFont = kNameFontUnits,
                          .area = c.page.value_or(LabelBox{-1e4, -1e4, 1e4, 1e4}),
                          .withinArea = c.page.has_value()});
    EXPECT_EQ(overlaps(placed), 0u) << c.what;
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(spotOf(scene, placed, static_cast<std::uint32_t>(i)), c.expected[i])
          << c.what << ": " << c.stars[i].name;
    if (c.expected.empty()) {
      EXPECT_EQ(placed.names.size(), scene.size()) << c.what;
    }
    for (const PlacedText& name : placed.names) {
      for (std::size_t other = 0; other < scene.size(); ++other) {
        if (other == name.item) continue;
        // The star's core is taken as a square of 80 units around its centre, matching the 40
        // units at scale 1. A name's own star is skipped above, since the rule concerns covering
        // somebody else's star.
        const Point star = scene.groupPos(other);
        EXPECT_FALSE(name.box.overlaps({star.x - 40, star.y - 40, star.x + 40, star.y + 40}))
            << c.what << ": " << scene.name(name.item) << " covers " << scene.name(other);
      }
    }
  }
}

// The order the systems come in does not change where their names go.
TEST(SceneLabels, PlacementDoesNotDependOnTheOrderGiven) {
  // The stars stand close enough for their names to compete; with room to spare, any order would
  // give the same result and the test would show nothing.
  const Scene scene = sceneOf({{"Vega Prime", 0, 0},
                               {"Bazar", 150, 0},
                               {"Ceinad", 60, 80},
                               {"Farasen", 120, 110},
                               {"Dorn", -90, 40}});
  std::vector<std::uint32_t> forward = all(scene.size());
  std::vector<std::uint32_t> backward(forward.rbegin(), forward.rend());
  const auto place = [&scene](const std::vector<std::uint32_t>& systems) {
    return placeSceneLabels({.scene = scene,
                             .systems = systems,
                             .jumps = {},
                             .nameFont = kNameFontUnits,
                             .area = {-1e4, -1e4, 1e4, 1e4}});
  };
  const SceneLabels a = place(forward);
  const SceneLabels b = place(backward);
  // Stops the test on a mismatch, because the loop indexes both lists by the first one's size.
  // Comparing item by item also demands that the names come out in the same sequence, not just at
  // the same places.
  ASSERT_EQ(a.names.size(), b.names.size());
  for (std::size_t i = 0; i < a.names.size(); ++i) {
    EXPECT_EQ(a.names[i].item, b.names[i].item);
    EXPECT_EQ(a.names[i].at.x, b.names[i].at.x);
    EXPECT_EQ(a.names[i].at.y, b.names[i].at.y);
  }
  EXPECT_EQ(overlaps(a), 0u);
}

// A distance label slides along its line away from a name, and is left out, the name kept,
// when its whole line is covered.
TEST(SceneLabels, DistanceLabelsSlideOrYieldToNames) {
  // The line runs from x = -60 to 800, 860 units long. By the width estimate the first name is
  // roughly 350 units long, which leaves free line to its right, while the second is roughly 720
  // and leaves too little for a label before Q.
  const struct {
    const char* what;
    const char* coveringName;
    bool shown;
  } cases[] = {
      {"a short name covers the usual place: the label slides", "Thule Secundus", true},
      {"a long name covers the whole line: the label is left out",
       "Ultima Thule of the Far Reaches", false},
  };
  for (const auto& c : cases) {
    // The name of the system just below the line's start runs along the line; marked, it is
    // placed first.
    const Scene scene =
        sceneOf({{c.coveringName, 0, 40}, {"P", -60, 0}, {"Q", 800, 0}}, {{1, 2, 12}});
    const std::vector<std::uint32_t> systems = all(scene.size());
    // Marks system 0 alone, the one whose name lies along the line, so neither P nor Q can claim
    // the space before it.
    const std::vector<std::uint8_t> ranks = nameRanks(scene, {true});
    const std::vector<std::uint32_t> jumps = {0};
    const SceneLabels placed = placeSceneLabels({.scene = scene,
                                                 .systems = systems,
                                                 .jumps = jumps,
                                                 .ranks = &ranks,
                                                 .nameFont = kNameFontUnits,
                                                 .jumpFont = kJumpFontUnits,
                                                 .area = {-1e4, -1e4, 1e4, 1e4}});
    EXPECT_EQ(overlaps(placed), 0u) << c.what;
    EXPECT_EQ(spotOf(scene, placed, 0), kRight) << c.what;
    // Must stop the test on failure, as jumps[0] is read below. When the label is expected to be
    // left out there is nothing further to check.
    ASSERT_EQ(placed.jumps.size(), c.shown ? 1u : 0u) << c.what;
    if (!c.shown) continue;
    // The label's place when nothing is in the way, computed from the same ends and distance as
    // the scene's jump. Sliding along a horizontal line changes x and leaves y alone, which tells
    // it apart from a label pushed off its line.
    const Point usual = labelPosition({{-60, 0}, {800, 0}, 12});
    EXPECT_NE(placed.jumps[0].at.x, usual.x) << c.what;
    EXPECT_EQ(placed.jumps[0].at.y, usual.y) << c.what << ": along the horizontal line";
  }
}

// A box no label may cover (the selection ring) keeps names off, except its owner's.
TEST(SceneLabels, ObstaclesKeepOtherOwnersLabelsAway) {
  const Scene scene = sceneOf({{"Vega Prime", 0, 0}, {"Bazar", 0, 400}});
  const std::vector<std::uint32_t> systems = all(scene.size());
  // The box belongs to system 0 and surrounds it, so Vega Prime must still get its first choice
  // inside the ring. Bazar stands 100 units below the box's edge at y = 300; which spot it takes
  // is left open, as long as it has one and that one is clear of the ring.
  const std::vector<LabelObstacle> ring = {{{-300, -300, 300, 300}, 0}};
  const SceneLabels placed = placeSceneLabels({.scene = scene,
                                               .systems = systems,
                                               .jumps = {},
                                               .nameFont = kNameFontUnits,
                                               .area = {-1e4, -1e4, 1e4, 1e4},
                                               .obstacles = ring});
  EXPECT_EQ(spotOf(scene, placed, 0), kRight);
  const std::optional<std::size_t> bazar = spotOf(scene, placed, 1);
  ASSERT_TRUE(bazar.has_value());
  for (const PlacedText& name : placed.names) {
    if (name.item == 1) {
      EXPECT_FALSE(name.box.overlaps(ring[0].box));
    }
  }
}

// Boxes that only touch do not overlap; a grid far smaller than the labels, or an area with
// nonsense in it, still finds every overlap.
TEST(LabelPlacer, FindsOverlapsWhateverTheGrid) {
  // The cell size may affect speed but not answers: against an area of 100 units, 0.5 gives many
  // cells per box and 1e6 puts everything in one.
  for (const double cell : {0.5, 10.0, 1e6}) {
    LabelPlacer placer({0, 0, 100, 100}, cell, false);
    const LabelBox first{10, 10, 60, 20};
    // place returns the index of the first candidate that fits and remembers that box, so the
    // calls below depend on their order.
    EXPECT_EQ(placer.place(std::vector{first}), 0u) << cell;
    EXPECT_EQ(placer.place(std::vector<LabelBox>{{60, 10, 90, 20}}), 0u) << cell << " touches";
    // Both candidates fail: one lies inside the first box, the other covers everything placed so
    // far. The refused big box must leave no trace, since it would otherwise block the box at 200
    // to 300 in the next call.
    EXPECT_EQ(placer.place(std::vector<LabelBox>{{50, 15, 55, 18}, {-500, -500, 400, 400}}),
              std::nullopt)
        << cell;
    // With false as the placer's last argument, boxes outside the area are accepted, yet they must
    // be remembered too: the next call's box lies inside this one and is refused.
    EXPECT_EQ(placer.place(std::vector<LabelBox>{{200, 200, 300, 300}}), 0u)
        << cell << " beyond the area";
    EXPECT_EQ(placer.place(std::vector<LabelBox>{{250, 250, 260, 260}}), std::nullopt)
        << cell << " beyond the area";
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN compares false with everything and a cell of 0 invites division by zero, so this checks
  // that building the grid survives both and that a box with a NaN edge is refused rather than
  // placed.
  LabelPlacer odd({nan, 0, 1e300, nan}, 0, true);
  EXPECT_EQ(odd.place(std::vector<LabelBox>{{nan, 0, 1, 1}}), std::nullopt);
}

}  // namespace
}  // namespace corv
