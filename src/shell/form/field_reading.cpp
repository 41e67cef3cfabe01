#include "shell/form/field_reading.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "common/error.h"

namespace corv {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A number in the fields' notation, taken apart: the mantissa with '-' when negative and '.' for
// its separator, and the exponent's sign and digits (empty without one).
struct Notation {
  std::string mantissa;
  bool hasSeparator = false;
  std::string exponent;
};

// Appends the run of digits at the start of `text` to `out` and drops it from `text`; returns
// how many there were.
std::size_t takeDigits(std::string_view& text, std::string& out) {
  std::size_t count = 0;
  while (count < text.size() && isDigit(text[count]))
    ++count;
  out.append(text.substr(0, count));
  text.remove_prefix(count);
  return count;
}

// Drops a leading '+' or '-' from `text`, writing '-' to `out` for the latter.
void takeSign(std::string_view& text, std::string& out) {
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return;
  if (text.front() == '-') out += '-';
  text.remove_prefix(1);
}

// The whole of `text` as a number, or nothing when any part of it is something else.
std::optional<Notation> scanNumber(std::string_view text) {
  Notation n;
  takeSign(text, n.mantissa);
  std::size_t digits = takeDigits(text, n.mantissa);
  if (!text.empty() && (text.front() == '.' || text.front() == ',')) {
    n.hasSeparator = true;
    n.mantissa += '.';
    text.remove_prefix(1);
    digits += takeDigits(text, n.mantissa);
  }
  if (digits == 0) return std::nullopt;
  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    text.remove_prefix(1);
    takeSign(text, n.exponent);
    if (takeDigits(text, n.exponent) == 0) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return n;
}

[[noreturn]] void refuse(std::string_view field, std::string_view problem, std::string_view text) {
  throw Error(Error::Kind::kInvalidValue, fmt::format("{} {}", field, problem), {},
              std::string(text));
}

Notation scanOrRefuse(std::string_view field, std::string_view text) {
  const std::string_view number = trimmedField(text);
  if (number.empty()) throw Error(Error::Kind::kInvalidValue, fmt::format("{} is empty", field));
  std::optional<Notation> n = scanNumber(number);
  if (!n) refuse(field, "is not a number", text);
  return *n;
}

// `mantissa` times ten to the power `exponent` (digits, '-' first when negative), when that is a
// whole number an int64 holds. Nothing when it is not whole; then `overflow` is the sign of a
// value too large to hold, 0 for one that is not whole.
std::optional<std::int64_t> scaled(std::int64_t mantissa, const std::string& exponent,
                                   int& overflow) {
  overflow = 0;
  if (mantissa == 0 || exponent.empty()) return mantissa;
  const bool negative = exponent.front() == '-';
  std::int64_t power = 0;
  const auto [end, ec] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
  // An exponent beyond int64 acts as the largest one of its sign; either loop below ends within
  // 19 steps for a non-zero mantissa.
  if (ec != std::errc()) power = negative ? INT64_MIN : INT64_MAX;
  for (; power < 0; ++power) {
    if (mantissa % 10 != 0) return std::nullopt;
    mantissa /= 10;
  }
  for (; power > 0; --power) {
    if (mantissa > INT64_MAX / 10 || mantissa < INT64_MIN / 10) {
      overflow = mantissa > 0 ? 1 : -1;
      return std::nullopt;
    }
    mantissa *= 10;
  }
  return mantissa;
}

}  // namespace

std::string_view trimmedField(std::string_view text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

std::int64_t readWholeNumber(std::string_view field, std::string_view text, std::int64_t lower,
                             std::int64_t upper) {
  const Notation n = scanOrRefuse(field, text);
  const std::string beyond = fmt::format("must be at most {}", upper);
  const std::string below = fmt::format("must be {} or more", lower);
  if (n.hasSeparator) refuse(field, "must be a whole number", text);
  std::int64_t mantissa = 0;
  const auto [end, ec] =
      std::from_chars(n.mantissa.data(), n.mantissa.data() + n.mantissa.size(), mantissa);
  if (ec != std::errc()) refuse(field, n.mantissa.front() == '-' ? below : beyond, text);
  int overflow = 0;
  const std::optional<std::int64_t> value = scaled(mantissa, n.exponent, overflow);
  if (overflow != 0) refuse(field, overflow < 0 ? below : beyond, text);
  if (!value) refuse(field, "must be a whole number", text);
  if (*value < lower) refuse(field, below, text);
  if (*value > upper) refuse(field, beyond, text);
  return *value;
}

double readDecimalNumber(std::string_view field, std::string_view text, double lower,
                         double upper) {
  const Notation n = scanOrRefuse(field, text);
  const std::string number = n.exponent.empty() ? n.mantissa : n.mantissa + 'e' + n.exponent;
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc()) refuse(field, "is out of range", text);
  if (value < lower) refuse(field, fmt::format("must be {} or more", lower), text);
  if (value > upper) refuse(field, fmt::format("must be at most {}", upper), text);
  return value + 0.0;
}

std::optional<std::uint64_t> readSeed(std::string_view field, std::string_view text) {
  const std::string_view number = trimmedField(text);
  if (number.empty()) return std::nullopt;
  std::uint64_t seed = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seed);
  if (ec != std::errc() || end != number.data() + number.size() || !isDigit(number.front())) {
    refuse(field, "must be empty or a whole number from 0 to 18446744073709551615", text);
  }
  return seed;
}

}  // namespace corv
