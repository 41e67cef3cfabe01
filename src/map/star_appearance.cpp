/*
 * Turns a spectral type or value into the size factor and colours of its symbol. Each lookup ends
 * in an exact search of one constant table: getSize first rounds the value down to its decade,
 * while interpolateColors fetches two bracket rows and mixes them channel by channel. A missing
 * row yields the fallback from getParams2 and getSize but an error from interpolateColors. No
 * state is kept, so calls may come in any order.
 */
#include "map/star_appearance.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "common/error.h"
#include "stars/star_types.h"

namespace corv {
namespace {

struct AppearanceRow {
  int value;
  StarAppearance appearance;
};

// Rows 170, 370 and 570 hold no type of their own: they are the upper brackets of the M decades.
constexpr AppearanceRow kAppearances[] = {
    {130, {1, {"#9cb2ff", "#607aff", "#e0e4ff"}}},
    {140, {1, {"#fffcb6", "#fffa72", "#fff8fc"}}},
    {150, {1, {"#ffc58d", "#ff9228", "#ffeedd"}}},
    {160, {1, {"#ff9f41", "#ff7e00", "#ffc38b"}}},
    {170, {1, {"#ff6040", "#ff4000", "#ff8030"}}},
    {330, {0.75, {"#9cb2ff", "#607aff", "#e0e4ff"}}},
    {340, {0.75, {"#fffcb6", "#fffa72", "#fff8fc"}}},
    {350, {0.75, {"#ffc58d", "#ff9228", "#ffeedd"}}},
    {360, {0.75, {"#ff9f41", "#ff7e00", "#ffc38b"}}},
    {370, {0.75, {"#ff6040", "#ff4000", "#ff8030"}}},
    {500, {0.75, {"#5579ff", "#1345ff", "#9cb2ff"}}},
    {510, {0.75, {"#5579ff", "#1345ff", "#9cb2ff"}}},
    {520, {0.5, {"#688bff", "#2256ff", "#b9c9ff"}}},
    {530, {0.5, {"#9cb2ff", "#607aff", "#e0e4ff"}}},
    {540, {0.5, {"#fffcb6", "#fffa72", "#fff8fc"}}},
    {550, {0.5, {"#ffc58d", "#ff9228", "#ffeedd"}}},
    {560, {0.25, {"#ff9f41", "#ff7e00", "#ffc38b"}}},
    {570, {0.2, {"#ff6040", "#ff4000", "#ff8030"}}},
    {580, {0.2, {"#ff26b0", "#ff4000", "#ff64c8"}}},
    {600, {0.25, {"#5579ff", "#1345ff", "#9cb2ff"}}},
    {700, {0.375, {"#c86400", "#804000", "#ff8000"}}},
    {800, {0.375, {"#0000ff", "#ff0000", "#000000"}}},
};

// The views here and in the table point at string literals, so a returned copy stays valid for the
// whole run.
constexpr StarAppearance kFallback{0.25, {"rgM0a", "rgM0b", "rgM0c"}};

const StarAppearance* findRow(int value) {
  const auto* row = std::find_if(std::begin(kAppearances), std::end(kAppearances),
                                 [value](const AppearanceRow& r) { return r.value == value; });
  return row == std::end(kAppearances) ? nullptr : &row->appearance;
}

int floorDiv(int a, int b) {
  const int q = a / b;
  // Built-in division truncates toward zero, which is one too high when there is a remainder and
  // the signs differ: -1 / 10 gives 0, corrected to -1.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int floorMod(int a, int b) {
  return a - floorDiv(a, b) * b;
}

// Channel 0, 1, 2 (red, green, blue) of a table colour "#rrggbb".
int channel(std::string_view colour, int which) {
  int result = 0;
  for (char c : colour.substr(1 + 2 * which, 2)) {
    // Letters must be lower case. "9f" gives 9, then 9 x 16 + 15 = 159.
    result = result * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
  }
  return result;
}

[[noreturn]] void refuseType(std::string_view type) {
  throw Error(Error::Kind::kRefusedInput, "the map cannot draw this spectral type", {},
              std::string(type));
}

}  // namespace

StarAppearance getParams2(int value) {
  const StarAppearance* row = findRow(value);
  return row != nullptr ? *row : kFallback;
}

double getSize(int value) {
  return getParams2(floorDiv(value, 10) * 10).size;
}

std::pair<int, int> getBracketValues(int value) {
  // With both brackets equal, the channel differences are 0 and the digit has no effect on the
  // colour.
  if (value >= 570) return {value, value};
  const int lower = floorDiv(value, 10) * 10;
  return {lower, lower + 10};
}

std::string interpolateColors(std::string_view type, int index) {
  if (index < 0 || index > 2) {
    throw Error(Error::Kind::kInvalidValue, "a star colour index must be 0, 1 or 2", {},
                std::to_string(index));
  }
  const std::optional<int> value = specTypeToValue(type);
  // refuseType does not return, so `value` holds a number from here on.
  if (!value || !isSupportedSpecType(type)) refuseType(type);
  const auto [lowerValue, upperValue] = getBracketValues(*value);
  const StarAppearance* lower = findRow(lowerValue);
  const StarAppearance* upper = findRow(upperValue);
  if (lower == nullptr || upper == nullptr) refuseType(type);

  const int digit = floorMod(*value, 10);
  const std::string_view from = lower->colours[index];
  const std::string_view to = upper->colours[index];
  int mixed[3];
  for (int c = 0; c < 3; ++c) {
    const int a = channel(from, c);
    // Dividing before multiplying is part of the result. For M5 (565), green goes from 159 to 96:
    // floor(-63 / 10) = -7, times 5 is -35, giving 124. Blue goes from 65 to 64: -1 times 5 gives
    // 60. The colour is "#ff7c3c".
    mixed[c] = a + floorDiv(channel(to, c) - a, 10) * digit;
  }
  return fmt::format("#{:02x}{:02x}{:02x}", mixed[0], mixed[1], mixed[2]);
}

}  // namespace corv
