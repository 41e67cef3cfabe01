#include "common/fixed6.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace corv {
namespace {

__extension__ typedef unsigned __int128 u128;

constexpr std::uint64_t kMillion = 1'000'000;
// Integer parts up to this many digits take the fast path; the product below then fits 128 bits.
constexpr std::uint64_t kMaxScaled = static_cast<std::uint64_t>(INT64_MAX);

// value x 10^6, rounded to nearest with exact ties to even; false when it does not fit.
bool scaledByMillion(double magnitude, std::uint64_t& scaled) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biasedExponent = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (biasedExponent == 0) {
    // Subnormal: far below half a millionth.
    scaled = 0;
    return true;
  }
  mantissa |= std::uint64_t{1} << 52;
  const int exponent = biasedExponent - 1075;  // magnitude = mantissa x 2^exponent
  const u128 product = static_cast<u128>(mantissa) * kMillion;
  if (exponent >= 0) {
    if (exponent > 10) return false;  // beyond 2^63: leave to fmt
    const u128 shifted = product << exponent;
    if (shifted > kMaxScaled) return false;
    scaled = static_cast<std::uint64_t>(shifted);
    return true;
  }
  const int shift = -exponent;
  if (shift >= 127) {
    scaled = 0;
    return true;
  }
  const u128 quotient = product >> shift;
  const u128 remainder = product & ((u128{1} << shift) - 1);
  const u128 half = u128{1} << (shift - 1);
  u128 rounded = quotient;
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++rounded;
  if (rounded > kMaxScaled) return false;
  scaled = static_cast<std::uint64_t>(rounded);
  return true;
}

}  // namespace

char* formatFixed6Fast(double value, char* out) {
  if (!std::isfinite(value)) return nullptr;
  std::uint64_t scaled = 0;
  if (!scaledByMillion(std::fabs(value), scaled)) return nullptr;
  if (std::signbit(value)) *out++ = '-';
  out = fmt::format_to(out, "{}", scaled / kMillion);
  *out++ = '.';
  std::uint64_t fraction = scaled % kMillion;
  for (int i = 5; i >= 0; --i) {
    out[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  return out + 6;
}

}  // namespace corv
