// The sectors the benchmarks measure: a square box 20 layers thick (z -9..10) at density 0.004,
// grown so that it holds about `systems` systems.
#pragma once

#include <cmath>
#include <cstdint>

#include "stars/map_parameters.h"

namespace corv {

inline MapParameters benchSector(std::int64_t systems) {
  MapParameters p;
  const auto side = std::llround(std::sqrt(static_cast<double>(systems) / 0.004 / 20));
  p.maxX = side;
  p.maxY = side;
  p.minZ = -9;
  p.maxZ = 10;
  p.stellarDensity = 0.004;
  return p;
}

}  // namespace corv
