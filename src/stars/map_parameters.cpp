#include "stars/map_parameters.h"

namespace corv {

ZRange zRangeForThickness(std::int64_t thickness) {
  // Halving rounds toward minus infinity, also for a (refused elsewhere) negative thickness.
  std::int64_t half = thickness / 2;
  if (thickness % 2 != 0 && thickness < 0) --half;
  const bool even = thickness % 2 == 0;
  return {-half + (even ? 1 : 0), half};
}

}  // namespace corv
