// createSystems + findJumps at constant density 0.004, the box grown with the count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>

#include "bench_sector.h"
#include "stars/sector.h"

namespace corv {
namespace {

// The random source is made once and runs on through the loop, so successive iterations build
// different sectors from one repeatable sequence. Both steps are timed together.
void BM_CreateSystemsAndJumps(benchmark::State& state) {
  const MapParameters p = benchSector(state.range(0));
  std::ostringstream diagnostics;
  MersenneSource random(1);
  std::size_t systems = 0;
  for (auto _ : state) {
    const auto sector = createSystems(p, random, diagnostics);
    const auto jumps = findJumps(sector);
    benchmark::DoNotOptimize(jumps.data());
    systems = sector.size();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * systems));
}
BENCHMARK(BM_CreateSystemsAndJumps)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// The sector is made before the loop, so this times the jump search alone; set beside
// BM_CreateSystemsAndJumps it shows the share of creating the systems. Freeing the temporary
// result is timed as well.
void BM_FindJumps(benchmark::State& state) {
  const MapParameters p = benchSector(state.range(0));
  std::ostringstream diagnostics;
  MersenneSource random(1);
  const auto sector = createSystems(p, random, diagnostics);
  for (auto _ : state)
    benchmark::DoNotOptimize(findJumps(sector).data());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sector.size()));
}
BENCHMARK(BM_FindJumps)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corv
