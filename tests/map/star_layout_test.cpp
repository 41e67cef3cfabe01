/*
 * Checks how the stars of one system are arranged around its position. The display key sorts the
 * stars and also decides which of them count as large; the star count picks the list of offsets,
 * and the two counts together pick a tweak that shifts the whole group. Counts outside the tables
 * yield zero offsets instead of an error.
 */
#include "map/star_layout.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corv {
namespace {

// `large` G2 stars (display key 542) followed by M0 dwarfs up to n stars.
std::vector<std::string> starsOf(int n, int large) {
  std::vector<std::string> stars(static_cast<std::size_t>(large), "G2");
  // resize pads with M0 but would cut stars off if large exceeded n, so each case keeps large at
  // or below n.
  stars.resize(static_cast<std::size_t>(n), "M0");
  return stars;
}

struct TweakCase {
  int n;
  int large;
  Point tweak;
};

// Both counts matter: three stars shift by (18, 18) with one large star, by (0, 18) with two and
// not at all with three.
TEST(GetTweakOffset, TableOfStarCountsAndLargeStars) {
  const TweakCase cases[] = {
      {2, 1, {12, 12}},
      {3, 1, {18, 18}},
      {3, 2, {0, 18}},
      {4, 0, {9, 9}},
      {4, 1, {9, 9}},
      {4, 2, {9, 9}},
      {4, 3, {0, 18}},
      {5, 3, {0, 10}},
      {6, 1, {7, 12}},
      {7, 1, {7, 12}},
      {6, 2, {0, 12}},
      {7, 3, {-14, 12}},
      {6, 4, {-14, 0}},
      {7, 5, {-14, 0}},
      {8, 1, {10.5, 10.5}},
      {9, 2, {10.5, 10.5}},
      {10, 4, {10.5, 10.5}},
      {10, 5, {10.5, 10.5}},
      {8, 3, {-21, 10.5}},
      {9, 6, {10.5, 0}},
      {10, 7, {10.5, 0}},
      // Combinations no rule holds for.
      {1, 1, {0, 0}},
      {2, 0, {0, 0}},
      {2, 2, {0, 0}},
      {3, 3, {0, 0}},
      {5, 1, {0, 0}},
      {5, 2, {0, 0}},
      {6, 6, {0, 0}},
      {8, 0, {0, 0}},
      {10, 8, {0, 0}},
      {11, 2, {0, 0}},
  };
  for (const TweakCase& c : cases) {
    std::ostringstream diagnostics;
    EXPECT_EQ(getTweakOffset(starsOf(c.n, c.large), diagnostics), c.tweak)
        << c.n << " stars, " << c.large << " large";
  }
}

TEST(GetTweakOffset, LargeMeansDisplayKeyBelow560) {
  std::ostringstream diagnostics;
  // Giants and supergiants count, M giants and supergiants too; dwarfs and remnants do not.
  EXPECT_EQ(getTweakOffset({"M0III", "WD"}, diagnostics), (Point{12, 12}));
  // M9I and M9 differ only in luminosity class, and that alone makes the first one large.
  EXPECT_EQ(getTweakOffset({"M9I", "M9"}, diagnostics), (Point{12, 12}));
  EXPECT_EQ(getTweakOffset({"BD", "NS"}, diagnostics), (Point{0, 0}));
  EXPECT_EQ(getTweakOffset({"BH", "M9"}, diagnostics), (Point{0, 0}));
}

TEST(GetStarOffsetList, OffsetsAndDiagnosticLines) {
  std::ostringstream diagnostics;
  for (int n = 0; n <= 11; ++n) {
    EXPECT_EQ(getStarOffsetList(n, diagnostics).size(), static_cast<std::size_t>(n));
  }
  // Only 4 to 10 stars write a line. Eleven stars still get eleven offsets, but silently.
  EXPECT_EQ(diagnostics.str(), "4 stars\n5 stars\n6 stars\n7 stars\n8 stars\n9 stars\n10 stars\n");

  std::ostringstream ignored;
  EXPECT_EQ(getStarOffsetList(3, ignored),
            (std::vector<StarOffset>{{-36, -36}, {36, -20}, {-12, 36}}));
  EXPECT_EQ(getStarOffsetList(7, ignored).back(), (StarOffset{0, 0}));
  EXPECT_EQ(getStarOffsetList(6, ignored).back(), (StarOffset{-56, 0}));
  const auto ten = getStarOffsetList(10, ignored);
  EXPECT_EQ(ten[7], (StarOffset{-60, 0}));
  EXPECT_EQ(ten[8], (StarOffset{20, -20}));
  EXPECT_EQ(ten[9], (StarOffset{-20, 20}));
  // Above ten stars the list keeps its length, so a caller can still index it by star.
  EXPECT_EQ(getStarOffsetList(12, ignored), std::vector<StarOffset>(12));
  // With two stars the valid indexes are 0 and 1.
  EXPECT_EQ(starOffsetAt(2, 2), (StarOffset{0, 0}));  // past the list
}

TEST(DisplayOrder, StableByDisplayKey) {
  // The result holds indexes into the type list, not types: the leading 5 is G0I, the last star
  // given.
  std::vector<std::size_t> order;
  // Keys: M3 563, K5 555, WD 1000, BD 2000, G0I 140; the two M3 keep their order.
  displayOrder({"M3", "BD", "K5", "WD", "M3", "G0I"}, order);
  EXPECT_EQ(order, (std::vector<std::size_t>{5, 2, 0, 4, 3, 1}));
}

}  // namespace
}  // namespace corv
