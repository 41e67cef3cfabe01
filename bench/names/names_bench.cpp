// Naming a sector: the names alone, and what generated names add to making a sector.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench_sector.h"
#include "names/name_generator.h"
#include "names/name_stream.h"
#include "names/system_naming.h"
#include "stars/sector.h"

namespace corv {
namespace {

void BM_GenerateNames(benchmark::State& state) {
  NameStream random(1);
  NameGenerator generator(random);
  for (auto _ : state)
    benchmark::DoNotOptimize(generator.next());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateNames);

// Renaming the systems of a made sector, with the uniqueness check: what --names generated adds
// to a run.
void BM_NameSectorGenerated(benchmark::State& state) {
  const MapParameters p = benchSector(state.range(0));
  std::ostringstream diagnostics;
  MersenneSource random(1);
  auto systems = createSystems(p, random, diagnostics);
  const SystemNaming naming{NamingKind::kGenerated, {}, namesSeed(1)};
  for (auto _ : state)
    benchmark::DoNotOptimize(nameSystems(naming, systems, {}));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * systems.size()));
}
BENCHMARK(BM_NameSectorGenerated)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same from a list of 1000 names, which go to the systems with the most routes first: what
// --names-from adds to a run, the systems' order by their routes included.
void BM_NameSectorFromList(benchmark::State& state) {
  const MapParameters p = benchSector(state.range(0));
  std::ostringstream diagnostics;
  MersenneSource random(1);
  auto systems = createSystems(p, random, diagnostics);
  const std::vector<IndexedJump> jumps = findIndexedJumps(systems);
  SystemNaming naming{NamingKind::kList, {}, namesSeed(1)};
  for (int i = 0; i < 1000; ++i)
    naming.list.names.push_back("Name " + std::to_string(i));
  for (auto _ : state)
    benchmark::DoNotOptimize(nameSystems(naming, systems, jumps));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * systems.size()));
}
BENCHMARK(BM_NameSectorFromList)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corv
