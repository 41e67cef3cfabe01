// Units and number conversions shared by every part of the map writer.
//
// All map geometry is computed in layout units: one cell is 150 units wide and the cell (x, y) is
// centred at (150 x, 150 y), y growing downward. The document's user unit is the millimetre, and
// every value written into it is a layout value multiplied by p2mm.
#pragma once

#include <cstdint>

namespace corv {

// Millimetres per layout unit. This exact literal, not 25.4 / 96 to full precision: the printed
// sizes (a 12-cell sector is 1949 units wide, not 1950) depend on it.
inline constexpr double p2mm = 0.26458333333;

// A real printed as "%d" or "%u": its integer part, truncated toward zero. Values beyond the
// 64-bit range saturate and NaN gives 0, so no input is undefined behaviour.
std::int64_t integerPart(double value);

}  // namespace corv
