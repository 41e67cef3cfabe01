/*
 * Checks positions and stars one value at a time and reports the first that fails, as a whole
 * sentence.
 */
#include "sector/system_values.h"

#include <fmt/format.h>

#include "stars/drawable.h"
#include "stars/star_types.h"

namespace corv {

std::optional<std::string> positionProblem(const CellPosition3& position) {
  static constexpr const char* kAxes[] = {"x", "y", "z"};
  for (std::size_t axis = 0; axis < position.size(); ++axis) {
    const std::int64_t value = position[axis];
    // Comparing with both bounds avoids taking a magnitude, which overflows for the lowest 64-bit
    // value.
    if (value > kMaxDrawableCoordinate || value < -kMaxDrawableCoordinate) {
      return fmt::format("The map cannot draw a system whose {} is beyond {} cells.", kAxes[axis],
                         kMaxDrawableCoordinate);
    }
    // Only x and y are held to this: (3, 7, -2) passes, (3, -7, 2) does not.
    if (axis < 2 && value < 0)
      return fmt::format("The data file cannot keep a negative {}.", kAxes[axis]);
  }
  return std::nullopt;
}

std::optional<std::string> starsProblem(const std::vector<std::string>& stars) {
  if (stars.empty()) return "A system needs at least one star.";
  for (const std::string& type : stars) {
    if (type.empty()) return "A spectral type is empty.";
    if (!isSupportedSpecType(type))
      return fmt::format("The map cannot draw the spectral type {}.", type);
  }
  return std::nullopt;
}

}  // namespace corv
