#include "cli/number_text.h"

#include <charconv>
#include <cmath>

namespace corv {
namespace {

// from_chars reads a prefix; a number option must be all number.
template <typename T, typename... Format>
std::optional<T> parseAll(const std::string& text, Format... format) {
  T value{};
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, error] = std::from_chars(first, last, value, format...);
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

std::optional<double> parseReal(const std::string& text) {
  const auto value = parseAll<double>(text, std::chars_format::general);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace corv
