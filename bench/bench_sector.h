// The sectors the benchmarks measure: a square box 20 layers thick (z -9..10) at density 0.004,
// grown so that it holds about `systems` systems.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>

#include "run/generation_run.h"
#include "stars/map_parameters.h"
#include "stars/random_source.h"
#include "stars/sector.h"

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

// Such a sector generated from seed 1, with its jumps, as a run keeps it.
inline std::shared_ptr<KeptSector> generatedBenchSector(std::int64_t systems) {
  auto kept = std::make_shared<KeptSector>();
  kept->params = benchSector(systems);
  std::ostringstream diagnostics;
  MersenneSource random(1);
  kept->systems = createSystems(kept->params, random, diagnostics);
  kept->jumps = findJumps(kept->systems);
  return kept;
}

}  // namespace corv
