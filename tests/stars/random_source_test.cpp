#include "stars/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace corv {
namespace {

TEST(MersenneSource, DrawsStayInTheirInclusiveRangeAndReachBothEnds) {
  MersenneSource random(11);
  std::array<int, 10> seen{};
  for (int i = 0; i < 10000; ++i) {
    const auto v = random.draw(0, 9);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 9);
    ++seen[static_cast<std::size_t>(v)];
  }
  for (int count : seen)
    EXPECT_GT(count, 800);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(random.draw(-5, -5), -5);
    const auto wide = random.draw(std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max());
    (void)wide;  // the full range must neither loop forever nor overflow
    const auto negative = random.draw(-9, 10);
    EXPECT_TRUE(negative >= -9 && negative <= 10);
  }
}

// A seed must give the same sector everywhere: these values pin the engine and the mapping.
TEST(MersenneSource, SeedFixesTheSequence) {
  MersenneSource random(1);
  std::vector<std::int64_t> draws;
  for (int i = 0; i < 6; ++i)
    draws.push_back(random.draw(1, 1000));
  EXPECT_EQ(draws, (std::vector<std::int64_t>{529, 463, 931, 247, 385, 410}));
}

}  // namespace
}  // namespace corv
