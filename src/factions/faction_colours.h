// The colours of generated factions: well apart from each other and readable on the map's black
// background.
//
// The colours take hues spread evenly round the circle from a drawn starting hue, in three
// lightness steps so that neighbouring hues also differ in brightness. Faction 1, 2, 3, ... take
// hues far apart on the circle, so that a few factions never share a family of colours. Every
// colour is light enough to stand out against black: its contrast with black is at least
// kMinContrastOnBlack (the ratio of relative luminances plus 0.05, as for readable text).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "stars/random_source.h"

namespace corv {

inline constexpr double kMinContrastOnBlack = 4.5;

// `count` distinct colours "#rrggbb" in lower case hex digits. Takes exactly one draw from
// `random` (the starting hue, 0 to 359) when count > 0, none otherwise.
std::vector<std::string> factionColours(std::size_t count, RandomSource& random);

// The contrast of colour "#rrggbb" with black, 1 to 21. Requires a well-formed colour.
double contrastOnBlack(const std::string& colour);

}  // namespace corv
