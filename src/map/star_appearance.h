// How a star looks on the map: its size factor and colours by spectral type.
//
// A constant table keyed by spectral value (see stars/star_types.h) holds, per row, a size
// factor and three colours "#rrggbb": colour 1 fills the outer halo (gradient "a"), colour 2 the
// middle disc ("b"), colour 3 the core ("c"). A type's colours lie between two rows, its bracket
// values, and are interpolated by its subtype digit.
//
// Only the supported types (isSupportedSpecType) have colours: both of their bracket values are
// rows of the table.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace corv {

struct StarAppearance {
  double size = 0.0;                        // scales every radius and star offset
  std::array<std::string_view, 3> colours;  // colour 1, 2, 3
};

// The table row of `value`, or the fallback for a value that is not a row: size 0.25 and, in the
// colour places, the gradient identifiers "rgM0a", "rgM0b", "rgM0c" (which are no colours).
StarAppearance getParams2(int value);

// The size factor of the row of the value's decade, floor(value / 10) x 10; the fallback size
// 0.25 for a decade without a row. K0 and K9 give 0.5, "BD" (580) 0.2.
double getSize(int value);

// (value, value) for 570 and above; otherwise (lower, lower + 10) with lower the decade
// floor(value / 10) x 10. M5 (565) lies between 560 and 570.
std::pair<int, int> getBracketValues(int value);

// Colour `index` (0, 1 or 2) of the type: per channel A + floor((B - A) / 10) x d, with A and B
// the channel in the lower and upper bracket rows and d the subtype digit (0 for the codes).
// Integer arithmetic throughout; the quotient rounds toward minus infinity (-1 / 10 is -1).
// Yields "#" and six lower-case hex digits.
// Throws Error(kRefusedInput) naming the type when it is not supported, and Error(kInvalidValue)
// for an index outside 0..2.
std::string interpolateColors(std::string_view type, int index);

}  // namespace corv
