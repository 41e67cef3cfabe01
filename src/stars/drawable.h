// What keeps a system from being drawn.
//
// Generated systems are always drawable. A system read from a hand-edited data file may not be:
// the map places stars by the star count, colours them by their spectral types, and computes
// positions and distances in doubles, which are exact for coordinates up to 2^52 in magnitude.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "stars/star_system.h"

namespace corv {

inline constexpr std::int64_t kMaxDrawableCoordinate = std::int64_t{1} << 52;

struct DrawProblem {
  enum class Kind { kPosition, kStarCount, kSpectralType };
  Kind kind;
  std::string message;  // names the system
  std::string value;    // the offending coordinate, count or type
};

// The first problem of `system` in the order position, star count, spectral types (list order);
// nothing when it can be drawn.
std::optional<DrawProblem> drawProblem(const StarSystem& system);

}  // namespace corv
