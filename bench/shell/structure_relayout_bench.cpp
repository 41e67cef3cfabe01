// What a structure edit costs the window: the edited sector made from the document, and its map
// laid out again for the view (the scene, its index, the finder, the names' ranks), at the sizes
// of large sectors. It is done on the window's thread, between two frames.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>

#include "bench_sector.h"
#include "by_sector_size.h"
#include "sector/sector_document.h"
#include "shell/sector/edited_scene.h"
#include "stars/sector.h"

namespace corv {
namespace {

// A generated sector with its jumps, as a document with one route unlinked, made once per size.
SectorDocument& edited(std::int64_t count) {
  static std::map<std::int64_t, std::unique_ptr<SectorDocument>> made;
  std::unique_ptr<SectorDocument>& entry = made[count];
  if (entry) return *entry;
  std::shared_ptr<KeptSector> kept = generatedBenchSector(count);
  entry = std::make_unique<SectorDocument>(kept);
  for (std::size_t a = 0; a < entry->size(); ++a) {
    const std::vector<std::size_t> linked = entry->linkedSystems(a);
    if (!linked.empty() && linked.front() != a) {
      entry->unlink(a, linked.front());
      break;
    }
  }
  return *entry;
}

void BM_StructureRelayout(benchmark::State& state) {
  SectorDocument& document = edited(state.range(0));
  for (auto _ : state) {
    auto shown = editedScene(*document.editedSector());
    benchmark::DoNotOptimize(shown->scene->size());
  }
  state.counters["systems"] = static_cast<double>(document.size());
}
BENCHMARK(BM_StructureRelayout)->Apply(bySectorSize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corv
