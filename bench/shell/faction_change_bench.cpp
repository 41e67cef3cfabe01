// What the window does when the game master sets one system's faction: the document's edit, and
// the territories the map view shows made again from the systems and the factions now, before
// the next frame. The sector's systems are split among 26 factions of the default reach, as a
// sector of many factions would be.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>

#include "bench_sector.h"
#include "by_sector_size.h"
#include "factions/faction_areas.h"
#include "sector/sector_document.h"
#include "stars/sector.h"

namespace corv {
namespace {

std::shared_ptr<const KeptSector> factionSector(std::int64_t count) {
  static std::map<std::int64_t, std::shared_ptr<const KeptSector>> made;
  auto& sector = made[count];
  if (sector) return sector;
  auto kept = std::make_shared<KeptSector>();
  kept->params = benchSector(count);
  std::ostringstream diagnostics;
  MersenneSource random(1);
  kept->systems = createSystems(kept->params, random, diagnostics);
  kept->factions = FactionList(kept->systems.size());
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    kept->factions.add({std::string("Faction ") + letter, "#336699"});
  // Runs of neighbours (systems come in the order of their cells) share a faction.
  for (std::size_t i = 0; i < kept->systems.size(); ++i)
    kept->factions.assign(i, static_cast<FactionId>(1 + (i / 64) % 26));
  sector = kept;
  return sector;
}

void BM_WindowFactionChange(benchmark::State& state) {
  const std::shared_ptr<const KeptSector> sector = factionSector(state.range(0));
  SectorDocument document(sector);
  const std::size_t middle[] = {sector->systems.size() / 2};
  FactionId next = 1;
  for (auto _ : state) {
    document.setFaction(middle, next);
    next = next % 26 + 1;
    const FactionAreas areas =
        factionAreas(sector->systems, document.factions(), sector->params.maxX, sector->params.maxY,
                     Outlines::kLeftOut);
    benchmark::DoNotOptimize(areas.territory.get());
  }
  state.counters["systems"] = static_cast<double>(sector->systems.size());
  state.counters["cells"] = static_cast<double>(sector->params.maxX * sector->params.maxY);
}
BENCHMARK(BM_WindowFactionChange)->Apply(bySectorSize);

}  // namespace
}  // namespace corv
