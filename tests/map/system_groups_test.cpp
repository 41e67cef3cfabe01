// Shared cells, placement of system groups and their text.
#include "map/system_groups.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/error.h"
#include "map/map_test_support.h"
#include "map/shared_cells.h"

namespace corv {
namespace {

using testing::makeSystem;

MapParameters params(double scale, bool printZ) {
  MapParameters p;
  p.scale = scale;
  p.printZ = printZ;
  return p;
}

TEST(FindOverlaps, SharedCellsInFirstOccurrenceOrder) {
  const std::vector<StarSystem> systems = {
      makeSystem("A", 1, 1, 0, {"M0"}), makeSystem("B", 2, 2, 0, {"M0"}),
      makeSystem("C", 1, 1, 5, {"M0"}), makeSystem("D", 3, 3, 0, {"M0"}),
      makeSystem("E", 2, 2, 1, {"M0"}), makeSystem("F", 1, 1, -2, {"M0"}),
  };
  std::ostringstream diagnostics;
  // Cells are compared by x and y only: A, C and F differ in z and still share (1, 1). The order
  // is that of the first system in each cell, and D, alone in its cell, is not listed.
  EXPECT_EQ(findOverlaps(systems, diagnostics), (std::vector<CellPos>{{1, 1}, {2, 2}}));
  EXPECT_EQ(diagnostics.str(), "there are 3 systems at (1, 1)\nthere are 2 systems at (2, 2)\n");
}

TEST(PlaceSystems, SharedCellsMoveTheirSystemsApart) {
  std::vector<StarSystem> systems = {
      makeSystem("A", 1, 1, 0, {"M0"}), makeSystem("B", 2, 2, 0, {"M0"}),
      makeSystem("C", 1, 1, 5, {"M0"}), makeSystem("D", 3, 3, 0, {"M0"}),
      makeSystem("E", 2, 2, 1, {"M0"}), makeSystem("F", 1, 1, -2, {"M0"}),
      makeSystem("G", 1, 1, 3, {"M0"}), makeSystem("H", 1, 1, 4, {"M0"}),
      makeSystem("I", 1, 1, 6, {"M0"}),
  };
  std::ostringstream diagnostics;
  DefDict defDict;
  placeSystems(systems, findOverlaps(systems, diagnostics), defDict, diagnostics);
  // Centres lie at 150 times the cell. The systems of a shared cell take offsets 1, 2, 3 and so on
  // in input order, so F, the third in (1, 1), goes to (150 - 30, 150 - 30). D is alone and stays
  // at its centre.
  const Point expected[] = {{120, 180}, {270, 330}, {180, 120}, {450, 450}, {330, 270},
                            {120, 120}, {180, 180}, {150, 150}, {150, 105}};
  for (std::size_t i = 0; i < systems.size(); ++i) {
    EXPECT_EQ(systems[i].drawnPos, expected[i]) << systems[i].name;
  }
}

// Offset 0 is for a system alone in its cell. After entry 13 the pattern resumes at entry 5, not
// at 0: 14 gives (0, 0) again and 15 gives (0, -45). No shift exceeds 60, which is less than half
// the cell width of 150. A negative count gives no shift.
TEST(SystemOffsetFor, TableThenARepeatingPatternInsideTheCell) {
  const std::pair<std::int64_t, CellOffset> cases[] = {
      {0, {0, 0}},      {1, {-30, 30}},  {2, {30, -30}}, {3, {-30, -30}}, {4, {30, 30}},
      {5, {0, 0}},      {6, {0, -45}},   {7, {45, 0}},   {8, {0, 45}},    {9, {-45, 0}},
      {10, {-60, -60}}, {11, {60, -60}}, {12, {60, 60}}, {13, {-60, 60}}, {14, {0, 0}},
      {15, {0, -45}},   {-1, {0, 0}},
  };
  for (const auto& [dupCount, offset] : cases) {
    EXPECT_EQ(systemOffsetFor(dupCount), offset) << dupCount;
  }
}

TEST(CreateMapSymbols, TwoStarSystemIsTweakedAndSortedForDisplay) {
  std::vector<StarSystem> systems = {makeSystem("S000", 3, 4, 2, {"M3", "K5"})};
  DefDict defDict;
  std::ostringstream diagnostics;
  // The overlap list is empty, so the system stays at its centre (450, 600).
  const auto symbols = createMapSymbols(params(1, false), systems, {}, defDict, diagnostics);
  ASSERT_EQ(symbols.size(), 1u);
  // The group moves to the centre plus the tweak: (450 + 12) x 0.264583 = 122.2375 and (600 + 12)
  // x 0.264583 = 161.925. K5 comes first although it was given second. Offsets scale with star
  // size, so K5 at 0.5 shifts by -24 x 0.5 = -12 and M3 at 0.25 by 24 x 0.25 = 6.
  EXPECT_EQ(symbols[0],
            "<g transform=\"translate(122.237500,161.925000)\">"
            " <g transform=\"matrix(0.264583,0,0,0.264583,-3.175000,-3.175000)\">\n"
            "  <circle r=\"27.500000\" fill=\"black\"/>\n"
            "  <circle r=\"50.000000\" fill=\"url(#rgK5a)\"/>\n"
            "  <circle r=\"37.500000\" fill=\"url(#rgK5b)\"/>\n"
            "  <circle r=\"25.000000\" fill=\"url(#rgK5c)\"/>\n"
            " </g>\n"
            " <g transform=\"matrix(0.264583,0,0,0.264583,1.587500,1.587500)\">\n"
            "  <circle r=\"13.750000\" fill=\"black\"/>\n"
            "  <circle r=\"25.000000\" fill=\"url(#rgM3a)\"/>\n"
            "  <circle r=\"18.750000\" fill=\"url(#rgM3b)\"/>\n"
            "  <circle r=\"12.500000\" fill=\"url(#rgM3c)\"/>\n"
            " </g>\n"
            "</g>");
  // The drawn position leaves the tweak out; only the translate above contains it.
  EXPECT_EQ(systems[0].drawnPos, (Point{450, 600}));
  EXPECT_EQ(diagnostics.str(), "");
  // Definitions follow the display order as well, three a type, so M3 starts at entry 3.
  EXPECT_EQ(defDict.entries()[0].first, "rgK5a");
  EXPECT_EQ(defDict.entries()[3].first, "rgM3a");
}

TEST(CreateMapSymbols, ZLabelFollowsScaleButKeepsFontSize7) {
  const std::pair<std::int64_t, const char*> cases[] = {{3, "+3"}, {0, "0"}, {-4, "-4"}};
  for (const auto& [z, label] : cases) {
    std::vector<StarSystem> systems = {makeSystem("S001", 1, 1, z, {"G2"})};
    DefDict defDict;
    std::ostringstream diagnostics;
    const auto symbols = createMapSymbols(params(2, true), systems, {}, defDict, diagnostics);
    // Only the end of the symbol is compared, which keeps the star circles out of this test. At
    // scale 2 the label sits at 20 x 2 x 0.264583 = 10.583333 and 30 x 2 x 0.264583 = 15.875.
    const std::string tail = std::string(
                                 " </g>\n<text x=\"10.583333\" y=\"15.875000\" font-size=\"7\" "
                                 "font-family=\"Ariel,Helvetica,sans-serif\" fill=\"white\">") +
                             label + "</text></g>";
    // A symbol shorter than the tail would make the unsigned subtraction below wrap around and
    // substr throw, so the test stops here first.
    ASSERT_GE(symbols[0].size(), tail.size());
    EXPECT_EQ(symbols[0].substr(symbols[0].size() - tail.size()), tail);
  }
}

TEST(CreateMapSymbols, ManyStarSystemsReportTheirCountTwice) {
  std::vector<StarSystem> systems = {
      makeSystem("A", 1, 1, 0, {"M0", "M0", "M0", "M0"}),
      makeSystem("B", 2, 1, 0, {"M0", "M1", "M2"}),
      makeSystem("C", 3, 1, 0, std::vector<std::string>(10, "G2")),
      makeSystem("D", 4, 1, 0, {"K0"}),
  };
  DefDict defDict;
  std::ostringstream diagnostics;
  createMapSymbols(params(1, false), systems, {}, defDict, diagnostics);
  // Lines come system by system, two for each with four or more stars. B with three and D with one
  // write nothing.
  EXPECT_EQ(diagnostics.str(), "4 stars\n4 stars\n10 stars\n10 stars\n");
  // Four dwarfs still take the (9, 9) tweak, which drawnPos leaves out.
  EXPECT_EQ(systems[0].drawnPos, (Point{150, 150}));
}

TEST(CreateMapSymbols, RefusesSystemsItCannotDraw) {
  StarSystem miscounted = makeSystem("S007", 1, 1, 0, {"M0", "M1"});
  // The count now disagrees with the two types in the list, and the error reports the count, not
  // the list.
  miscounted.nStars = 1;
  const struct {
    StarSystem system;
    std::string value;
  } cases[] = {
      {miscounted, "1"},
      {makeSystem("S008", 1, 1, 0, {"M0", "A0III"}), "A0III"},
      {makeSystem("S009", 1, -4503599627370497, 0, {"M0"}), "-4503599627370497"},
  };
  // Each case gets its own systems and definitions, so a refusal halfway through one cannot affect
  // the next.
  for (const auto& c : cases) {
    std::vector<StarSystem> systems = {c.system};
    DefDict defDict;
    std::ostringstream diagnostics;
    try {
      createMapSymbols(params(1, false), systems, {}, defDict, diagnostics);
      ADD_FAILURE() << "no error for " << c.system.name;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kRefusedInput);
      EXPECT_EQ(e.value(), c.value);
      // The value may be a bare count or type, so the message has to name the system for the user
      // to find it.
      EXPECT_NE(e.message().find(c.system.name), std::string::npos) << e.message();
    }
  }
}

}  // namespace
}  // namespace corv
