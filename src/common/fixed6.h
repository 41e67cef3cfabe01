// Reals written as C's "%f" writes them (fixed notation, six decimals), only faster.
//
// fmt's "{:.6f}" gives the same text but falls back to slow big-number arithmetic for many
// values, and a large map writes millions of them. Fixed6 computes the exact decimal digits with
// 128-bit integer arithmetic for every finite value below 2^63 / 10^6 in magnitude, rounding an
// exact tie to even as "%f" does in the default rounding mode, and hands any other value to fmt.
// Negative zero, and negative values that round to zero, keep their minus sign ("-0.000000").
//
//   fmt::format_to(out, "r=\"{}\"", Fixed6{radius});
#pragma once

#include <fmt/format.h>

namespace corv {

struct Fixed6 {
  double value;
};

// Appends the text of `value` to `out`, which must have room for kFixed6MaxFast characters when
// the fast path applies; returns the end of the text, or nullptr when `value` needs fmt.
inline constexpr int kFixed6MaxFast = 32;
char* formatFixed6Fast(double value, char* out);

}  // namespace corv

template <>
struct fmt::formatter<corv::Fixed6> {
  constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }

  template <typename FormatContext>
  auto format(corv::Fixed6 f, FormatContext& ctx) const {
    char buffer[corv::kFixed6MaxFast];
    if (const char* end = corv::formatFixed6Fast(f.value, buffer)) {
      return std::copy(static_cast<const char*>(buffer), end, ctx.out());
    }
    return fmt::format_to(ctx.out(), "{:.6f}", f.value);
  }
};
