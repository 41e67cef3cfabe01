// The systems list at the sizes of large sectors: a click on a column's title sorts every
// system, and each letter typed into the filter field (or a box checked) passes over them all.
// Sorting a million rows should take at most 0.3 s, filtering them at most 0.1 s. Listing a
// sector (the rows' values made once, when a run ends) is measured beside them.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>

#include "bench_sector.h"
#include "by_sector_size.h"
#include "sector/sector_document.h"
#include "shell/systems/systems_list.h"
#include "stars/sector.h"

namespace corv {
namespace {

struct Listed {
  std::shared_ptr<const KeptSector> sector;
  std::unique_ptr<SectorDocument> document;
  std::vector<std::uint32_t> routes;
};

// A generated sector with its jumps, made once per size.
Listed& listed(std::int64_t count) {
  static std::map<std::int64_t, Listed> made;
  Listed& entry = made[count];
  if (entry.sector) return entry;
  std::shared_ptr<KeptSector> kept = generatedBenchSector(count);
  entry.sector = kept;
  entry.document = std::make_unique<SectorDocument>(kept);
  entry.routes = routeCounts(*kept);
  return entry;
}

void BM_SystemsListShow(benchmark::State& state) {
  Listed& sector = listed(state.range(0));
  for (auto _ : state) {
    SystemsList list;
    list.show(sector.document.get(), sector.routes);
    benchmark::DoNotOptimize(list.rowCount());
  }
  state.counters["systems"] = static_cast<double>(sector.sector->systems.size());
}
BENCHMARK(BM_SystemsListShow)->Apply(bySectorSize);

// Sorting by a text column (names, whose first bytes are alike), a number and a count of few
// values (many ties), each downwards after upwards so that every sort starts from another order.
void BM_SystemsListSort(benchmark::State& state) {
  Listed& sector = listed(state.range(0));
  SystemsList list;
  list.show(sector.document.get(), sector.routes);
  const auto column = static_cast<SystemColumn>(state.range(1));
  bool descending = false;
  for (auto _ : state) {
    list.sort({column, descending});
    descending = !descending;
    benchmark::DoNotOptimize(list.systemAt(0));
  }
  state.SetLabel(columnTitle(column));
  state.counters["systems"] = static_cast<double>(sector.sector->systems.size());
}
BENCHMARK(BM_SystemsListSort)
    ->ArgsProduct({{10'000, 100'000, 1'000'000},
                   {int(SystemColumn::kName), int(SystemColumn::kX), int(SystemColumn::kStars),
                    int(SystemColumn::kRoutes)}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A filter typed letter by letter over the list sorted by name, then the three boxes with it.
void BM_SystemsListFilter(benchmark::State& state) {
  Listed& sector = listed(state.range(0));
  SystemsList list;
  list.show(sector.document.get(), sector.routes);
  list.sort({SystemColumn::kName, false});
  const SystemsFilter filters[] = {
      {.text = "s"},
      {.text = "s1"},
      {.text = "s12"},
      {.text = "s12", .habitable = true, .linked = true, .noted = true},
      {.text = "2", .prefix = true},
      {},
  };
  std::size_t next = 0;
  for (auto _ : state) {
    list.setFilter(filters[next]);
    next = (next + 1) % std::size(filters);
    benchmark::DoNotOptimize(list.rowCount());
  }
  state.counters["systems"] = static_cast<double>(sector.sector->systems.size());
}
BENCHMARK(BM_SystemsListFilter)->Apply(bySectorSize);

// One rename, which moves its row in the list sorted by name, as the next frame shows it.
void BM_SystemsListRename(benchmark::State& state) {
  Listed& sector = listed(state.range(0));
  SectorDocument document(sector.sector);
  SystemsList list;
  list.show(&document, sector.routes);
  list.sort({SystemColumn::kName, false});
  const std::size_t middle = sector.sector->systems.size() / 2;
  // The document counts the names' uses at its first rename, once: that is not the list's.
  document.rename(middle, "Aardvark");
  document.rename(middle, sector.sector->systems[middle].name);
  bool renamed = false;
  for (auto _ : state) {
    document.rename(middle, renamed ? sector.sector->systems[middle].name : "Aardvark");
    renamed = !renamed;
    list.systemEdited(middle);
    benchmark::DoNotOptimize(list.systemAt(0));
  }
  state.counters["systems"] = static_cast<double>(sector.sector->systems.size());
}
BENCHMARK(BM_SystemsListRename)->Apply(bySectorSize);

}  // namespace
}  // namespace corv
