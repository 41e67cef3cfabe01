// The territory, and its borders, of the benchmark sectors with every system a member of one of 26
// factions of the default reach (the most stamping the territory can meet), over the map's whole
// plane.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>

#include "bench_sector.h"
#include "by_sector_size.h"
#include "factions/territory.h"
#include "factions/territory_outline.h"
#include "stars/sector.h"

namespace corv {
namespace {

struct FactionSector {
  std::vector<CellPos> positions;
  FactionList factions;
  CellBox plane;
};

const FactionSector& sectorOf(std::int64_t count) {
  static std::map<std::int64_t, std::unique_ptr<FactionSector>> made;
  auto& sector = made[count];
  if (sector) return *sector;
  const MapParameters params = benchSector(count);
  std::ostringstream diagnostics;
  MersenneSource random(1);
  const std::vector<StarSystem> systems = createSystems(params, random, diagnostics);
  sector = std::make_unique<FactionSector>();
  sector->factions = FactionList(systems.size());
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    sector->factions.add({std::string("Faction ") + letter, "#336699"});
  }
  for (std::size_t i = 0; i < systems.size(); ++i) {
    sector->positions.push_back({systems[i].x, systems[i].y});
    // Neighbours mostly differ in faction: many contested cells and ties.
    sector->factions.assign(i, static_cast<FactionId>(1 + i % 26));
  }
  sector->plane = {1, 1, params.maxX, params.maxY};
  return *sector;
}

void BM_Territory(benchmark::State& state) {
  const FactionSector& sector = sectorOf(state.range(0));
  for (auto _ : state) {
    Territory territory(sector.positions, sector.factions, sector.plane);
    benchmark::DoNotOptimize(territory.owners().data());
  }
  state.counters["systems"] = static_cast<double>(sector.positions.size());
  state.counters["cells"] = static_cast<double>(sector.plane.width * sector.plane.height);
}
BENCHMARK(BM_Territory)->Apply(bySectorSize);

// The borders of that territory: every cell of the plane looked at, and ragged borders, as
// neighbours mostly differ in faction.
void BM_TerritoryOutline(benchmark::State& state) {
  const FactionSector& sector = sectorOf(state.range(0));
  const Territory territory(sector.positions, sector.factions, sector.plane);
  std::size_t corners = 0;
  for (auto _ : state) {
    const std::vector<FactionOutline> outlines = outlineTerritory(territory);
    corners = 0;
    for (const FactionOutline& outline : outlines) {
      for (const CornerRing& ring : outline.rings)
        corners += ring.size();
    }
    benchmark::DoNotOptimize(outlines.data());
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_TerritoryOutline)->Apply(bySectorSize);

}  // namespace
}  // namespace corv
