// The map's "%d" of a real: integerPart. (Its "%f" is Fixed6, tested with the common code.)
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/map_units.h"

namespace corv {
namespace {

TEST(NumberFormat, IntegerPartTruncatesTowardZeroAndNeverOverflows) {
  EXPECT_EQ(integerPart(1949.9999999999), 1949);
  EXPECT_EQ(integerPart(30 * p2mm), 7);
  EXPECT_EQ(integerPart(-2.7), -2);
  EXPECT_EQ(integerPart(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(integerPart(-1e300), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(integerPart(std::nan("")), 0);
}

}  // namespace
}  // namespace corv
