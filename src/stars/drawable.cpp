/*
 * Checks one star system against what the map can draw and hands back the first breach as a kind,
 * a message and the offending value as text. The checks run from position to star count to
 * spectral types and each returns at once, so a system with several faults reports only the
 * earliest.
 */
#include "stars/drawable.h"

#include <fmt/format.h>

#include "stars/star_types.h"

namespace corv {

std::optional<DrawProblem> drawProblem(const StarSystem& system) {
  for (const std::int64_t coordinate : {system.x, system.y, system.z}) {
    // Both signs are compared directly, since negating the smallest 64-bit value to get its
    // magnitude would overflow.
    if (coordinate > kMaxDrawableCoordinate || coordinate < -kMaxDrawableCoordinate) {
      return DrawProblem{DrawProblem::Kind::kPosition,
                         fmt::format("system \"{}\" lies too far out to be drawn (a coordinate "
                                     "beyond {} cells)",
                                     system.name, kMaxDrawableCoordinate),
                         std::to_string(coordinate)};
    }
  }
  const auto listed = static_cast<std::int64_t>(system.stars.size());
  if (system.nStars != listed) {
    return DrawProblem{DrawProblem::Kind::kStarCount,
                       fmt::format("system \"{}\" has a star count that differs from its {} "
                                   "listed spectral type(s)",
                                   system.name, listed),
                       std::to_string(system.nStars)};
  }
  for (const std::string& type : system.stars) {
    if (!isSupportedSpecType(type)) {
      return DrawProblem{
          DrawProblem::Kind::kSpectralType,
          fmt::format("system \"{}\" has a spectral type that cannot be drawn", system.name), type};
    }
  }
  return std::nullopt;
}

}  // namespace corv
