/*
 * Checks that UniqueNames tells new names from taken ones and makes a repeat distinct with a Roman
 * numeral.
 */
#include "names/unique_names.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace corv {
namespace {

TEST(UniqueNames, ARepeatGetsTheNextFreeRomanSuffix) {
  UniqueNames given;
  EXPECT_EQ(given.distinct("Vega"), "Vega");
  EXPECT_EQ(given.distinct("Vega"), "Vega II");
  // The suffix search must pass over names that were inserted directly, so the next Vega becomes
  // IV.
  given.insert("Vega III");  // taken, e.g. from a list
  EXPECT_EQ(given.distinct("Vega"), "Vega IV");
  // The suffix is added to the whole name asked for; the II already there is not counted up to
  // III.
  EXPECT_EQ(given.distinct("Vega II"), "Vega II II");
  EXPECT_FALSE(given.insert("Vega"));
  EXPECT_TRUE(given.contains("Vega IV"));
  EXPECT_FALSE(given.contains("Vega V"));
}

TEST(UniqueNames, GrowsPastWhatItExpected) {
  // The 4 is only an expectation; 20,000 names force the store to grow, and none may be lost on
  // the way.
  UniqueNames given(4);
  for (int i = 0; i < 20'000; ++i)
    ASSERT_TRUE(given.insert(fmt::format("N{}", i)));
  EXPECT_EQ(given.size(), 20'000u);
  for (int i = 0; i < 20'000; ++i)
    ASSERT_TRUE(given.contains(fmt::format("N{}", i)));
  EXPECT_FALSE(given.contains("N20000"));
}

TEST(UniqueNames, RomanNumerals) {
  // Covers the subtractive pairs such as IV, XC and CD, and 3888, the longest numeral below 4000.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {1, "I"},    {2, "II"},         {3, "III"},       {4, "IV"},
      {9, "IX"},   {14, "XIV"},       {40, "XL"},       {90, "XC"},
      {400, "CD"}, {1999, "MCMXCIX"}, {2024, "MMXXIV"}, {3888, "MMMDCCCLXXXVIII"}};
  for (const auto& [n, roman] : cases)
    EXPECT_EQ(romanNumeral(n), roman) << n;
}

}  // namespace
}  // namespace corv
