/*
 * Checks that NameStream repeats its draws for a given seed, spreads them evenly and copes with
 * ranges at the limits of 64 bits.
 */
#include "names/name_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace corv {
namespace {

TEST(NameStream, OneSeedGivesOneSequence) {
  NameStream a(5), b(5), c(6);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.draw(0, 1'000'000);
    EXPECT_EQ(x, b.draw(0, 1'000'000));
    differs = differs || x != c.draw(0, 1'000'000);
  }
  EXPECT_TRUE(differs);
}

TEST(NameStream, DrawsCoverTheirRangeEvenly) {
  NameStream stream(1);
  std::array<int, 7> counts{};
  constexpr int kDraws = 70'000;
  for (int i = 0; i < kDraws; ++i) {
    const auto v = stream.draw(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
    ++counts[static_cast<std::size_t>(v + 3)];
  }
  // Each of the 7 values is expected 10,000 times, give or take 1,000.
  for (int count : counts)
    EXPECT_NEAR(count, kDraws / 7, kDraws / 70);
  EXPECT_EQ(stream.draw(9, 9), 9);
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // This range holds 2^64 values, a count that wraps to 0 in 64 bits.
  stream.draw(kMin, kMax);  // the whole range: any value
  // Bounds at the very top, where a sum one too large would overflow.
  const auto high = stream.draw(kMax - 1, kMax);
  EXPECT_TRUE(high == kMax - 1 || high == kMax);
}

}  // namespace
}  // namespace corv
