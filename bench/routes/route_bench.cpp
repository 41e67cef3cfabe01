// Routes across the benchmark sectors: along the jump routes and by a ship's range, between two
// habitable systems near opposite corners of the box.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "bench_sector.h"
#include "routes/route_network.h"
#include "stars/sector.h"

namespace corv {
namespace {

struct RouteSector {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  std::unique_ptr<RouteNetwork> network;  // as a single route uses it
  std::unique_ptr<RouteNetwork> led;      // with landmarks, as the window uses it
  std::uint32_t from = 0, to = 0;         // habitable systems nearest to two opposite corners
};

// The benchmark sector of `count` systems, 20 layers thick; or, `thick`, a box 100 layers thick
// at the same density (500 x 500 x 100 for 10^5 systems), where a way by range wanders in three
// dimensions.
const RouteSector& sectorOf(std::int64_t count, bool thick = false) {
  static std::map<std::pair<std::int64_t, bool>, std::unique_ptr<RouteSector>> made;
  auto& sector = made[{count, thick}];
  if (sector) return *sector;
  sector = std::make_unique<RouteSector>();
  static MapParameters params;
  params = benchSector(count);
  if (thick) {
    params.maxX = params.maxY = std::llround(std::sqrt(static_cast<double>(count) / 0.004 / 100));
    params.minZ = -49;
    params.maxZ = 50;
  }
  std::ostringstream diagnostics;
  MersenneSource random(1);
  sector->systems = createSystems(params, random, diagnostics);
  sector->jumps = findJumps(sector->systems);
  sector->network = std::make_unique<RouteNetwork>(sector->systems, sector->jumps);
  sector->led = std::make_unique<RouteNetwork>(*sector->network);
  sector->led->prepareLandmarks();
  std::int64_t nearLow = INT64_MAX, nearHigh = INT64_MAX;
  for (std::uint32_t s = 0; s < sector->systems.size(); ++s) {
    const StarSystem& system = sector->systems[s];
    if (!system.hasHabitable()) continue;
    const std::int64_t low = system.x + system.y;
    const std::int64_t high = 2 * params.maxX - system.x - system.y;
    if (low < nearLow) nearLow = low, sector->from = s;
    if (high < nearHigh) nearHigh = high, sector->to = s;
  }
  return *sector;
}

void report(benchmark::State& state, const RouteOutcome& outcome) {
  state.counters["jumps"] = outcome.route ? static_cast<double>(outcome.route->jumps()) : -1;
  state.counters["distance"] = outcome.route ? static_cast<double>(outcome.route->distance) : -1;
}

void BM_RouteNetwork(benchmark::State& state) {
  const RouteSector& sector = sectorOf(state.range(0));
  for (auto _ : state) {
    const RouteNetwork network(sector.systems, sector.jumps);
    benchmark::DoNotOptimize(network.size());
  }
  state.counters["jumps"] = static_cast<double>(sector.jumps.size());
}
BENCHMARK(BM_RouteNetwork)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_RouteLandmarks(benchmark::State& state) {
  const RouteSector& sector = sectorOf(state.range(0));
  RouteNetwork network(*sector.network);
  for (auto _ : state)
    network.prepareLandmarks();
}
BENCHMARK(BM_RouteLandmarks)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Along the jumps, shortest or fewest (second argument 1), without landmarks or with them (third).
void BM_RouteAlongJumps(benchmark::State& state) {
  const RouteSector& sector = sectorOf(state.range(0));
  const RouteNetwork& network = state.range(2) != 0 ? *sector.led : *sector.network;
  const RouteOptions options{std::nullopt, state.range(1) != 0};
  RouteOutcome outcome;
  for (auto _ : state)
    outcome = network.findRoute(sector.from, sector.to, options);
  report(state, outcome);
}
BENCHMARK(BM_RouteAlongJumps)
    ->Args({100'000, 0, 0})
    ->Args({100'000, 0, 1})
    ->Args({1'000'000, 0, 0})
    ->Args({1'000'000, 0, 1})
    ->Args({1'000'000, 1, 0})
    ->Args({1'000'000, 1, 1})
    ->Unit(benchmark::kMillisecond);

// By range: the systems' own grid is built by each search. A fourth argument 1 asks for the box
// 100 layers thick.
void BM_RouteByRange(benchmark::State& state) {
  const RouteSector& sector = sectorOf(state.range(0), state.range(3) != 0);
  const RouteOptions options{state.range(1), state.range(2) != 0};
  RouteOutcome outcome;
  for (auto _ : state)
    outcome = sector.network->findRoute(sector.from, sector.to, options);
  report(state, outcome);
}
// By range with the range prepared, as the window asks route after route: the search alone.
void BM_RouteByPreparedRange(benchmark::State& state) {
  const RouteSector& sector = sectorOf(state.range(0), state.range(3) != 0);
  RouteNetwork network(*sector.network);
  network.prepareRange(state.range(1));
  const RouteOptions options{state.range(1), state.range(2) != 0};
  RouteOutcome outcome;
  for (auto _ : state)
    outcome = network.findRoute(sector.from, sector.to, options);
  report(state, outcome);
}
BENCHMARK(BM_RouteByPreparedRange)
    ->Args({100'000, 8, 0, 0})
    ->Args({100'000, 8, 1, 0})
    ->Args({100'000, 8, 0, 1})
    ->Args({100'000, 8, 1, 1})
    ->Args({1'000'000, 8, 0, 0})
    ->Args({1'000'000, 8, 1, 0})
    ->Args({1'000'000, 8, 0, 1})
    ->Unit(benchmark::kMillisecond);

// Preparing a range: its links and their landmarks.
void BM_RoutePrepareRange(benchmark::State& state) {
  const RouteSector& sector = sectorOf(state.range(0), state.range(2) != 0);
  for (auto _ : state) {
    RouteNetwork network(*sector.network);
    network.prepareRange(state.range(1));
    benchmark::DoNotOptimize(network.preparedRange());
  }
}
BENCHMARK(BM_RoutePrepareRange)
    ->Args({100'000, 8, 0})
    ->Args({100'000, 8, 1})
    ->Args({1'000'000, 8, 0})
    ->Args({1'000'000, 8, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RouteByRange)
    ->Args({100'000, 4, 0, 0})
    ->Args({100'000, 8, 0, 0})
    ->Args({100'000, 8, 1, 0})
    ->Args({100'000, 8, 0, 1})
    ->Args({100'000, 8, 1, 1})
    ->Args({1'000'000, 8, 0, 1})
    ->Args({1'000'000, 4, 0, 0})
    ->Args({1'000'000, 8, 0, 0})
    ->Args({1'000'000, 8, 1, 0})
    // Large ranges: short of the ends' distance, and far past the sector's diagonal.
    ->Args({100'000, 50, 0, 0})
    ->Args({100'000, 200, 0, 0})
    ->Args({100'000, 200, 1, 0})
    ->Args({100'000, 1'000'000'000, 0, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corv
