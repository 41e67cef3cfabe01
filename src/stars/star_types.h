// Spectral type strings and the two numbers the map draws them by.
//
// A spectral type is a class letter of `specOrder`, a subtype digit and an optional luminosity
// suffix ("I", "II", "III", "IV"; main sequence has none), or one of the codes "BD", "WD", "NS",
// "BH". Comparison is exact and case-sensitive.
#pragma once

#include <optional>
#include <string_view>

namespace corv {

// Class letters in order; a letter's position is its class index.
inline constexpr std::string_view specOrder = "OBAFGKM";

// The spectral value: luminosity offset (I 100, II 200, III 300, IV 400, none 500)
// + 10 x class index + digit; "BD" 580, "WD" 600, "NS" 700, "BH" 800.
// No value for an unknown suffix, or for a text outside the notation (first character not a
// class letter, second not a digit).
std::optional<int> specTypeToValue(std::string_view sp);

// The display key: the spectral value, except "BD" 2000 and "WD" 1000. No value wherever
// specTypeToValue gives none.
std::optional<int> sortSpecTypeForDisplay(std::string_view st);

// Whether the map can draw this type: values 130-169 (F..M supergiants), 330-369 (F..M giants),
// 500-569 (main sequence) and the four codes. Every generated type is supported.
bool isSupportedSpecType(std::string_view sp);

}  // namespace corv
