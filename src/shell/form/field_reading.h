// Reading the window's number fields from the text a user typed.
//
// A field's text is read whole or not at all. Blanks around the number are ignored, and a comma
// is taken as the decimal separator as well as a point, since users of many locales type it. Any
// other text, a value below the field's lower bound or one beyond what the field can hold is
// refused with corv::Error (kInvalidValue) whose message names the field and whose value is the
// text as typed, e.g. `Map Width (x) is not a number: "6O"`. Nothing is rounded, clamped or
// completed: a refused text never becomes some other number.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace corv {

// `text` without the blanks around it (spaces, tabs, line breaks), as every number field reads it.
std::string_view trimmedField(std::string_view text);

// A whole number from `lower` to `upper`: digits with an optional sign and an optional exponent
// ("1e3" is 1000). A decimal separator is refused even before zeros, since "1,000" and "1.000"
// group thousands in many locales and neither may be taken for 1.
std::int64_t readWholeNumber(std::string_view field, std::string_view text, std::int64_t lower,
                             std::int64_t upper);

// A finite number from `lower` to `upper`: an optional sign, digits with at most one decimal point
// or comma ("0,004", ".5") and an optional exponent ("1e3"). All its digits count; -0 reads as 0.
double readDecimalNumber(std::string_view field, std::string_view text, double lower,
                         double upper = std::numeric_limits<double>::infinity());

// The seed of a run's random source: nothing for a text of blanks alone (each run then draws a
// new seed), else a whole number from 0 to 2^64 - 1 in digits alone, blanks around it ignored.
std::optional<std::uint64_t> readSeed(std::string_view field, std::string_view text);

}  // namespace corv
