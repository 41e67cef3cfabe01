// Making 26 factions for a new sector, jumps included: what --factions adds to a run, to be set
// beside the whole run (run/run_bench.cpp) of the same size.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>

#include "bench_sector.h"
#include "factions/faction_generation.h"
#include "stars/sector.h"

namespace corv {
namespace {

// Each system's mParams points at params in the same object, so a copied or moved MadeSector would
// leave its systems pointing at the old one.
struct MadeSector {
  MapParameters params;
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
};

// Made on the first call for a count and kept until exit, as the library may call a benchmark
// function several times while it settles the iterations.
const MadeSector& sectorOf(std::int64_t count) {
  static std::map<std::int64_t, std::unique_ptr<MadeSector>> made;
  // A new count gets a null entry here, filled through this reference.
  auto& sector = made[count];
  if (sector) return *sector;
  sector = std::make_unique<MadeSector>();
  sector->params = benchSector(count);
  std::ostringstream diagnostics;
  MersenneSource random(1);
  sector->systems = createSystems(sector->params, random, diagnostics);
  for (StarSystem& system : sector->systems)
    system.mParams = &sector->params;
  sector->jumps = findJumps(sector->systems);
  return *sector;
}

void BM_GenerateFactions(benchmark::State& state) {
  const MadeSector& sector = sectorOf(state.range(0));
  std::size_t members = 0;
  for (auto _ : state) {
    // The fixed seed gives every iteration the same work.
    const FactionList factions =
        generateFactions(kMaxGeneratedFactions, sector.systems, sector.jumps, factionsSeed(1));
    // Reset so that the counter tells one generation's members, not the sum over iterations.
    members = 0;
    for (FactionId id : factions.membership())
      members += id != kNoFaction;
    benchmark::DoNotOptimize(members);
  }
  state.counters["systems"] = static_cast<double>(sector.systems.size());
  state.counters["jumps"] = static_cast<double>(sector.jumps.size());
  state.counters["members"] = static_cast<double>(members);
}
// Wall time, not CPU time, decides how many iterations run.
BENCHMARK(BM_GenerateFactions)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace corv
