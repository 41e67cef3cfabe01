// Whole runs measured: each iteration generates the sector `p` asks for from seed 1 and writes
// its map and data file, as corvantis-cli does. Gives the number of systems of the last run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>

#include "run/generation_run.h"
#include "stars/map_parameters.h"
#include "stars/random_source.h"

namespace corv {

inline std::uint64_t measureRuns(benchmark::State& state, const MapParameters& p) {
  std::ostringstream diagnostics;
  std::uint64_t systems = 0;
  for (auto _ : state) {
    MersenneSource random(1);
    diagnostics.str("");
    systems = runGeneration(p, "", random, diagnostics).systemCount;
  }
  return systems;
}

}  // namespace corv
