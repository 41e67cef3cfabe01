// The map's number formats: fmt's "{:.6f}" stands in for C's "%f", integerPart for "%d" of a real.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "map/map_units.h"

namespace corv {
namespace {

std::string cFormat(double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

TEST(NumberFormat, SixDecimalsAgreeWithPrintf) {
  const double values[] = {
      -0.0,                 // negative zero keeps its sign
      -0.0000004,           // rounds to a negative zero
      0.0078125,            // exact tie, rounds half to even: 0.007812
      0.0234375,            // exact tie, rounds up to the even digit: 0.023438
      0.0000005,            // just below or above half, as the binary value lies
      2.5e-7,               //
      130.96874999835,      // 495 x p2mm, a label on a 45-degree line
      1949.9999999999998,   //
      -7.14374999991,       //
      1e20,                 // no exponent form
      123456789012.3456789  //
  };
  for (double value : values) {
    EXPECT_EQ(fmt::format("{:.6f}", value), cFormat(value)) << "for " << value;
  }
}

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
