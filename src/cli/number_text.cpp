/*
 * Turns typed text into numbers, giving nullopt rather than a partial value. The plain readers
 * share one template that must use up the whole string; the byte-size reader splits off the unit
 * first and passes the digits to parseUnsigned.
 */
#include "cli/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace corv {
namespace {

// from_chars reads a prefix; a number option must be all number.
template <typename T, typename... Format>
std::optional<T> parseAll(const std::string& text, Format... format) {
  T value{};
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, error] = std::from_chars(first, last, value, format...);
  // "12x" parses as 12 but leaves `end` before `last`, so it is refused; a number out of T's range
  // sets `error`.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> parseWholeNumber(const std::string& text) {
  return parseAll<std::int64_t>(text, 10);
}

std::optional<std::uint64_t> parseUnsigned(const std::string& text) {
  return parseAll<std::uint64_t>(text, 10);
}

std::optional<std::uint64_t> parseByteSize(const std::string& text) {
  constexpr std::uint64_t kKi = 1024;
  static constexpr std::pair<std::string_view, std::uint64_t> kUnits[] = {
      {"", 1},
      {"b", 1},
      {"kb", 1000},
      {"mb", 1000 * 1000},
      {"gb", 1000 * 1000 * 1000},
      {"tb", std::uint64_t{1000} * 1000 * 1000 * 1000},
      {"k", kKi},
      {"m", kKi * kKi},
      {"g", kKi * kKi * kKi},
      {"t", kKi * kKi * kKi * kKi},
      {"kib", kKi},
      {"mib", kKi * kKi},
      {"gib", kKi * kKi * kKi},
      {"tib", kKi * kKi * kKi * kKi},
  };
  // For "8GiB" this is 1, giving 8 and "GiB". Without a unit it is npos, and substr then takes the
  // whole text.
  const std::size_t digits = text.find_first_not_of("0123456789");
  const auto number = parseUnsigned(text.substr(0, digits));
  if (!number) return std::nullopt;
  std::string unit = digits == std::string::npos ? std::string() : text.substr(digits);
  for (char& c : unit)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [name, bytes] : kUnits) {
    if (unit != name) continue;
    // Dividing the limit keeps the product from wrapping: with "tib", 16777215 passes and
    // 16777216, which would make 2^64, is refused.
    if (*number > std::numeric_limits<std::uint64_t>::max() / bytes) return std::nullopt;
    return *number * bytes;
  }
  return std::nullopt;
}

std::optional<double> parseReal(const std::string& text) {
  const auto value = parseAll<double>(text, std::chars_format::general);
  // from_chars accepts "inf" and "nan" even in general format.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace corv
