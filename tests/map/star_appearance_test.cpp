/*
 * Checks how a spectral type becomes three colours and a size factor. The type is first turned
 * into a numeric key; the key selects table rows, and the digit of the type moves the colours from
 * one row towards the next. Colour lookup refuses a type it has no colours for, while size lookup
 * falls back to a default, so both outcomes are pinned here.
 */
#include "map/star_appearance.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "stars/star_types.h"

namespace corv {
namespace {

struct ColourCase {
  const char* type;
  int index;
  const char* colour;
};

TEST(InterpolateColors, WorkedValues) {
  // Blue falls by 4 a digit from K7 to K9: 0x0c, 0x08, 0x04. Green goes from 126 at M0 to 63 at
  // M9, nine steps of -7.
  const ColourCase cases[] = {
      // Digit 0 and the codes take their row unchanged, written in full.
      {"M0", 0, "#ff9f41"},
      {"M0", 1, "#ff7e00"},
      {"M0", 2, "#ffc38b"},
      {"BH", 0, "#0000ff"},
      {"BH", 1, "#ff0000"},
      {"BH", 2, "#000000"},
      {"BD", 0, "#ff26b0"},
      {"WD", 2, "#9cb2ff"},
      {"NS", 1, "#804000"},
      {"G0I", 0, "#fffcb6"},
      // O rows share their colours with the B rows.
      {"O5", 0, "#5579ff"},
      {"O9", 1, "#1345ff"},
      // Negative differences use the floor quotient.
      {"M5", 0, "#ff7c3c"},
      {"G2", 0, "#fff0ac"},
      {"F5", 0, "#c9d5d7"},  // blue: 255 + floor(-73 / 10) x 5 = 215, not 220
      {"M9", 1, "#ff3f00"},
      {"M9I", 1, "#ff3f00"},
      // Channels below 16 keep their leading zero.
      {"K7", 1, "#ff840c"},
      {"K8", 1, "#ff8208"},
      {"K9", 1, "#ff8004"},
      {"K9III", 1, "#ff8004"},
  };
  for (const ColourCase& c : cases) {
    EXPECT_EQ(interpolateColors(c.type, c.index), c.colour) << c.type << " colour " << c.index;
  }
}

TEST(InterpolateColors, RefusesTypesWithoutColours) {
  // The error has to carry the refused text unchanged, including the empty string.
  for (const char* type : {"A0III", "B5I", "K0II", "G2IV", "Q1", "", "M"}) {
    try {
      interpolateColors(type, 0);
      ADD_FAILURE() << "no error for " << type;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kRefusedInput);
      EXPECT_EQ(e.value(), type);
    }
  }
  // M0 itself is valid; only index 3 is wrong, as the indexes run from 0 to 2.
  EXPECT_THROW(interpolateColors("M0", 3), Error);
}

TEST(StarAppearance, SizeFactorsByDecade) {
  const std::pair<const char*, double> cases[] = {
      {"F0I", 1},   {"M9I", 1},    {"K0III", 0.75}, {"K9III", 0.75}, {"O5", 0.75},
      {"A3", 0.5},  {"K0", 0.5},   {"K9", 0.5},     {"M5", 0.25},    {"BD", 0.2},
      {"WD", 0.25}, {"NS", 0.375}, {"BH", 0.375},   {"A0III", 0.25},  // no row for its decade: the
                                                                      // fallback size
  };
  // A0III has a key although interpolateColors refuses it, so the dereference below holds for it
  // too.
  for (const auto& [type, size] : cases) {
    EXPECT_EQ(getSize(*specTypeToValue(type)), size) << type;
  }
}

TEST(StarAppearance, BracketsAndFallback) {
  // A key inside a decade gives the decades on both sides, 565 giving 560 and 570. A key on a
  // decade gives itself twice, which leaves nothing to interpolate.
  EXPECT_EQ(getBracketValues(565), std::make_pair(560, 570));
  EXPECT_EQ(getBracketValues(169), std::make_pair(160, 170));
  EXPECT_EQ(getBracketValues(570), std::make_pair(570, 570));
  EXPECT_EQ(getBracketValues(580), std::make_pair(580, 580));
  EXPECT_EQ(getBracketValues(800), std::make_pair(800, 800));

  // The fallback holds gradient ids where a table row such as 170 holds hex colours.
  const StarAppearance fallback = getParams2(320);
  EXPECT_EQ(fallback.size, 0.25);
  EXPECT_EQ(fallback.colours[0], "rgM0a");
  EXPECT_EQ(fallback.colours[2], "rgM0c");
  EXPECT_EQ(getParams2(170).colours[1], "#ff4000");
}

}  // namespace
}  // namespace corv
