/*
 * Tests the three readings of a spectral type string: its numeric value, its key for sorting on
 * display, and whether it is supported. A table runs each string through all three, and two
 * further tests check what the display keys are for, ordering stars and telling large ones from
 * small.
 */
#include "stars/star_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace corv {
namespace {

struct TypeCase {
  std::string type;
  std::optional<int> value;
  // Equal to the value except for BD and WD, whose keys of 2000 and 1000 move them to the end.
  std::optional<int> displayKey;
  bool supported;
};

TEST(SpectralType, ValuesKeysAndSupport) {
  const std::vector<TypeCase> cases = {
      {"M0", 560, 560, true},
      {"O5", 505, 505, true},
      {"B0", 510, 510, true},
      {"A0", 520, 520, true},
      {"K0III", 350, 350, true},
      {"F0III", 330, 330, true},
      {"G0I", 140, 140, true},
      {"M9", 569, 569, true},
      {"BD", 580, 2000, true},
      {"WD", 600, 1000, true},
      {"NS", 700, 700, true},
      {"BH", 800, 800, true},
      {"K0II", 250, 250, false},
      {"K0IV", 450, 450, false},
      {"A0III", 320, 320, false},
      {"O5I", 105, 105, false},
      {"G2V", std::nullopt, std::nullopt, false},
      {"G2iii", std::nullopt, std::nullopt, false},
      {"G2 ", std::nullopt, std::nullopt, false},
      {"X9", std::nullopt, std::nullopt, false},
      {"", std::nullopt, std::nullopt, false},
      {"G", std::nullopt, std::nullopt, false},
      {"GX", std::nullopt, std::nullopt, false},
      {"bd", std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type \"" + c.type + "\"");
    EXPECT_EQ(specTypeToValue(c.type), c.value);
    EXPECT_EQ(sortSpecTypeForDisplay(c.type), c.displayKey);
    EXPECT_EQ(isSupportedSpecType(c.type), c.supported);
  }
}

TEST(SpectralType, DisplayKeysOrderGiantsBeforeDwarfsAndCodesLast) {
  std::vector<std::string> stars = {"BD", "M0", "WD", "K0III"};
  std::stable_sort(stars.begin(), stars.end(), [](const auto& a, const auto& b) {
    // Dereferencing is allowed only because all four types have a key: 350, 560, 1000 and 2000 in
    // sorted order.
    return *sortSpecTypeForDisplay(a) < *sortSpecTypeForDisplay(b);
  });
  EXPECT_EQ(stars, (std::vector<std::string>{"K0III", "M0", "WD", "BD"}));
}

TEST(SpectralType, LargeStarsAreExactlyThoseBelowMainSequenceM) {
  // K9 comes closest to the limit with 559; M0III is an M star but has 360 through its class.
  for (const char* large : {"K9", "F0", "O5", "M0III", "M9I"}) {
    EXPECT_LT(*sortSpecTypeForDisplay(large), 560) << large;
  }
  for (const char* small : {"M0", "M9", "BD", "WD", "NS", "BH"}) {
    EXPECT_GE(*sortSpecTypeForDisplay(small), 560) << small;
  }
}

}  // namespace
}  // namespace corv
