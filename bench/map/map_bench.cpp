// The map stages (shared cells, system groups, connections, document) on sectors of 10^4 to 10^6
// systems at density 0.004, the box grown with the count. The sector is made once, outside the
// timing; each iteration writes the whole map file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>

#include "bench_sector.h"
#include "map/connections.h"
#include "map/make_map.h"
#include "map/shared_cells.h"
#include "map/system_groups.h"
#include "stars/sector.h"

namespace corv {
namespace {

// Diagnostic lines are many on a big sector; they go nowhere here.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// The benchmark sector, with a map file of its own.
MapParameters sectorFor(std::int64_t systems) {
  MapParameters p = benchSector(systems);
  p.filename = "/tmp/corv-map-bench-" + std::to_string(::getpid()) + ".svg";
  return p;
}

struct Sector {
  MapParameters params;
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
};

Sector makeSector(std::int64_t count, std::ostream& diagnostics) {
  Sector sector{sectorFor(count), {}, {}};
  MersenneSource random(1);
  sector.systems = createSystems(sector.params, random, diagnostics);
  sector.jumps = findJumps(sector.systems);
  return sector;
}

void BM_DrawSectorMap(benchmark::State& state) {
  NullBuffer nothing;
  std::ostream diagnostics(&nothing);
  Sector sector = makeSector(state.range(0), diagnostics);
  for (auto _ : state)
    drawSectorMap(sector.params, sector.systems, sector.jumps, diagnostics);
  std::remove(sector.params.filename.c_str());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sector.systems.size()));
  state.counters["jumps"] = static_cast<double>(sector.jumps.size());
}
BENCHMARK(BM_DrawSectorMap)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// The same stages with every result held in full before the file is written, for comparison.
void BM_MapStagesHeldInFull(benchmark::State& state) {
  NullBuffer nothing;
  std::ostream diagnostics(&nothing);
  Sector sector = makeSector(state.range(0), diagnostics);
  for (auto _ : state) {
    const auto shared = findOverlaps(sector.systems, diagnostics);
    DefDict defDict;
    const auto symbols =
        createMapSymbols(sector.params, sector.systems, shared, defDict, diagnostics);
    const auto connections = findConnections(sector.systems, sector.jumps);
    createMap(sector.params, defDict, symbols, connections, sector.systems);
  }
  std::remove(sector.params.filename.c_str());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sector.systems.size()));
}
BENCHMARK(BM_MapStagesHeldInFull)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corv
