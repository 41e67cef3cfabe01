// Gradient definitions and star symbols, as exact text.
#include "map/star_symbol.h"

#include <gtest/gtest.h>

#include "map/def_dict.h"

namespace corv {
namespace {

// Keeps the order of the entries, because the tests check the order in which definitions were
// added.
std::vector<std::string> idsOf(const DefDict& defDict) {
  std::vector<std::string> ids;
  for (const auto& entry : defDict.entries())
    ids.push_back(entry.first);
  return ids;
}

MapParameters withScale(double scale) {
  MapParameters p;
  p.scale = scale;
  return p;
}

TEST(CreateDef, WritesTheThreeGradientsOfAType) {
  DefDict defDict;
  // 560 is the key of M0. The gradient radii follow from its size 0.25: 25 = 100 x 0.25 and 12.5 =
  // 50 x 0.25.
  const auto ids = createDef("M0", getParams2(560), defDict);
  EXPECT_EQ(ids, (std::array<std::string, 3>{"rgM0a", "rgM0b", "rgM0c"}));
  ASSERT_EQ(defDict.size(), 3u);
  EXPECT_EQ(defDict.entries()[0].second,
            "  <radialGradient id=\"rgM0a\" gradientUnits=\"userSpaceOnUse\" cx=\"0\" cy=\"0\" "
            "r=\"25.000000\">\n"
            "   <stop stop-color=\"#ff9f41\" offset=\"0\"/>\n"
            "   <stop stop-color=\"#ff9f41\" stop-opacity=\"0\" offset=\"1\"/>\n"
            "  </radialGradient>\n");
  // This gradient ends at 14.0625, inside the circle of radius 18.75 that uses it. SVG extends the
  // last stop outwards by default, so the outer ring of that circle is transparent.
  EXPECT_EQ(defDict.entries()[1].second,
            "  <radialGradient id=\"rgM0b\" gradientUnits=\"userSpaceOnUse\" cx=\"0\" cy=\"0\" "
            "r=\"14.062500\">\n"
            "   <stop stop-color=\"#ff7e00\" offset=\"0\"/>\n"
            "   <stop stop-color=\"#ff7e00\" offset=\"0.54545\"/>\n"
            "   <stop stop-color=\"#ff7e00\" stop-opacity=\"0\" offset=\"1\"/>\n"
            "  </radialGradient>\n");
  EXPECT_EQ(defDict.entries()[2].second,
            "  <radialGradient id=\"rgM0c\" gradientUnits=\"userSpaceOnUse\" cx=\"0\" cy=\"0\" "
            "r=\"12.500000\">\n"
            "   <stop stop-color=\"#ffc38b\" offset=\"0\"/>\n"
            "   <stop stop-color=\"#ffc38b\" stop-opacity=\".86432\" offset=\"0.5\"/>\n"
            "   <stop stop-color=\"#ffc38b\" stop-opacity=\"0\" offset=\"1\"/>\n"
            "  </radialGradient>\n");
}

// A definition already present is left alone, even with other text under its id. M0 therefore adds
// only its first and third gradients, and the second K0 symbol adds none.
TEST(CreateDef, AddsOnlyMissingDefinitionsInFirstUseOrder) {
  DefDict defDict;
  defDict.add("rgM0b", "kept");
  const MapParameters p;
  createSymbol(p, "K0", {}, defDict);
  createSymbol(p, "M0", {}, defDict);
  createSymbol(p, "K0", {24, 24}, defDict);
  createSymbol(p, "G0I", {}, defDict);
  EXPECT_EQ(idsOf(defDict), (std::vector<std::string>{"rgM0b", "rgK0a", "rgK0b", "rgK0c", "rgM0a",
                                                      "rgM0c", "rgG0Ia", "rgG0Ib", "rgG0Ic"}));
  EXPECT_EQ(defDict.entries()[0].second, "kept");
}

// The offset is multiplied by the size of the star before the matrix: 24 x 0.25 = 6, and 6 x
// 0.264583 = 1.5875. The black disc comes first because SVG paints in document order and the
// coloured circles must lie on top of it.
TEST(CreateSymbol, PlainStar) {
  DefDict defDict;
  EXPECT_EQ(createSymbol(withScale(1), "M0", {24, 24}, defDict),
            " <g transform=\"matrix(0.264583,0,0,0.264583,1.587500,1.587500)\">\n"
            "  <circle r=\"13.750000\" fill=\"black\"/>\n"
            "  <circle r=\"25.000000\" fill=\"url(#rgM0a)\"/>\n"
            "  <circle r=\"18.750000\" fill=\"url(#rgM0b)\"/>\n"
            "  <circle r=\"12.500000\" fill=\"url(#rgM0c)\"/>\n"
            " </g>\n");
  EXPECT_EQ(defDict.size(), 3u);
}

// Scale 2 doubles the matrix entries, 0.264583 becoming 0.529167, while the radii stay at size
// times 100, 75, 55 and 50. The shift is -36 x 0.375 x 0.529167 = -7.14375. One jet is written
// before the circles and so lies behind them; the other follows them, turned by half a circle, and
// lies in front. No newline follows either path, and the text is compared exactly.
TEST(CreateSymbol, NeutronStarHasJetsAndScaleOnlyMovesTheMatrix) {
  DefDict defDict;
  EXPECT_EQ(createSymbol(withScale(2), "NS", {-36, 36}, defDict),
            " <g transform=\"matrix(0.529167,0,0,0.529167,-7.143750,7.143750)\">\n"
            "  <path style=\"fill:#ffffff;\" d=\"m -4,-40 a 6.35,54.2 0 0 1 7,-7.5 l -2.8,48.5 z\" "
            "transform=\"matrix(-0.8,0.6,-0.6,-0.8,0,0)\" />"
            "  <circle r=\"20.625000\" fill=\"black\"/>\n"
            "  <circle r=\"37.500000\" fill=\"url(#rgNSa)\"/>\n"
            "  <circle r=\"28.125000\" fill=\"url(#rgNSb)\"/>\n"
            "  <circle r=\"18.750000\" fill=\"url(#rgNSc)\"/>\n"
            "  <path style=\"fill:#ffffff;\" d=\"m -4,-40 a 6.35,54.2 0 0 1 7,-7.5 l -2.8,48.5 z\" "
            "transform=\"matrix(0.8,-0.6,0.6,0.8,0,0)\" /> </g>\n");
}

TEST(CreateSymbol, OnlyNeutronStarsAndBlackHolesHaveJets) {
  DefDict defDict;
  for (const char* type : {"BH", "NS"}) {
    // Circles alone produce no path element, so finding one is enough to show that the jets were
    // written.
    EXPECT_NE(createSymbol(withScale(1), type, {}, defDict).find("<path"), std::string::npos);
  }
  for (const char* type : {"WD", "BD", "M0III", "G2"}) {
    EXPECT_EQ(createSymbol(withScale(1), type, {}, defDict).find("<path"), std::string::npos);
  }
}

}  // namespace
}  // namespace corv
