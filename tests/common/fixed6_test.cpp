#include "common/fixed6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace corv {
namespace {

std::string printfFixed(double v) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%f", v);
  return buffer;
}

TEST(Fixed6, MatchesPrintfOnEdgeValues) {
  const double cases[] = {0.0,
                          -0.0,
                          0.26458333333,
                          -0.26458333333 * 45,
                          1.0 / 3,
                          0.0078125,   // an exact tie at the seventh decimal: rounds to even
                          0.0234375,   // a tie that rounds up
                          -0.0000004,  // negative, rounds to -0.000000
                          0.0000005,
                          0.9999995,
                          999999.9999995,
                          123456789.123456789,
                          2.5e-7,
                          130.96874999835,  // 495 x p2mm, a label on a 45-degree line
                          1949.9999999999998,
                          -7.14374999991,
                          1e20,  // no exponent form
                          123456789012.3456789,
                          9.2e12,
                          9.3e12,  // beyond the fast path
                          1e300,
                          -1e-310,  // subnormal
                          5e-324,
                          INFINITY,
                          -INFINITY,
                          NAN};
  for (double v : cases)
    EXPECT_EQ(fmt::format("{}", Fixed6{v}), printfFixed(v)) << v;
}

TEST(Fixed6, MatchesPrintfOnRandomValues) {
  std::mt19937_64 engine(6);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 200000; ++i) {
    const double magnitude = std::pow(10.0, static_cast<double>(i % 14) - 3);
    double v = unit(engine) * magnitude;
    if (i % 3 == 0) v = std::round(v * 128) / 128;  // many exact binary fractions and ties
    ASSERT_EQ(fmt::format("{}", Fixed6{v}), printfFixed(v)) << std::hexfloat << v;
  }
}

}  // namespace
}  // namespace corv
