/*
 * Rounds exact lengths to the whole cells that are shown, and reads a typed range strictly.
 */
#include "routes/route.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

#include "common/error.h"

namespace corv {

std::int64_t shownLength(double exact) {
  // Truncating after adding 0.5 rounds halves up: 2.5 becomes 3, 2.49 becomes 2.
  const double rounded = exact + 0.5;
  // Only positions of a hand-edited file can be this far apart.
  return rounded < 9.0e18 ? static_cast<std::int64_t>(rounded)
                          : std::numeric_limits<std::int64_t>::max();
}

std::int64_t parseRange(const std::string& text, const std::string& label) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  // Rules out a minus sign, which from_chars would accept. A number too large for 64 bits passes
  // here and is caught by the error code.
  const bool digitsOnly =
      !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (!digitsOnly || error != std::errc{} || stop != end || value < 1) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("{}: the range must be a whole number of cells, 1 or more", label), {},
                text);
  }
  return value;
}

}  // namespace corv
