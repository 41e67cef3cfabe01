// Writing the HTML handout of 10^4, 10^5 and 10^6 systems, beside writing the sector data file
// of the same sector, which it should take at most twice as long as.
//
// BM_WriteHandout writes from the map's layout (a Scene), as a run that has drawn the map can;
// BM_ExportHandout also makes that layout again from the systems, as the export does after a run;
// BM_WriteHandoutWithFactions writes it with 26 factions holding regions of the map (two systems
// in three members, the rest neutral), their territories computed and outlined for the page.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "bench_sector.h"
#include "by_sector_size.h"
#include "common/output_file.h"
#include "factions/faction_list.h"
#include "handout/write_handout.h"
#include "map/scene_build.h"
#include "sectordata/datafile/write_data.h"
#include "stars/sector.h"

namespace corv {
namespace {

struct HandoutSector {
  MapParameters params;
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  Scene scene;
  FactionList factions;
  std::string handoutPath;

  ~HandoutSector() {
    std::filesystem::remove(params.datafile);
    std::filesystem::remove(handoutPath);
  }
};

// 26 factions, each holding the systems of one region of a 6 by 5 grid over the map (the last
// four regions none), but for every third system.
FactionList regionalFactions(const MapParameters& p, const std::vector<StarSystem>& systems) {
  FactionList factions(systems.size());
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    factions.add({std::string("Faction ") + letter, "#336699"});
  for (std::size_t i = 0; i < systems.size(); ++i) {
    if (i % 3 == 0) continue;
    const std::int64_t column = std::clamp<std::int64_t>((systems[i].x - 1) * 6 / p.maxX, 0, 5);
    const std::int64_t row = std::clamp<std::int64_t>((systems[i].y - 1) * 5 / p.maxY, 0, 4);
    const std::int64_t region = row * 6 + column;
    if (region < 26) factions.assign(i, static_cast<FactionId>(region + 1));
  }
  return factions;
}

const HandoutSector& sectorOf(std::int64_t systems) {
  static std::map<std::int64_t, std::unique_ptr<HandoutSector>> sectors;
  auto& sector = sectors[systems];
  if (!sector) {
    sector = std::make_unique<HandoutSector>();
    sector->params = benchSector(systems);
    const auto temp = std::filesystem::temp_directory_path();
    sector->params.datafile =
        (temp / fmt::format("corv-bench-{}-{}.dat", ::getpid(), systems)).string();
    sector->handoutPath =
        (temp / fmt::format("corv-bench-{}-{}.html", ::getpid(), systems)).string();
    MersenneSource random(20240601);
    std::ostringstream ignored;
    sector->systems = createSystems(sector->params, random, ignored);
    sector->jumps = findJumps(sector->systems);
    sector->scene = buildScene(sector->params, sector->systems, sector->jumps, ignored);
    sector->factions = regionalFactions(sector->params, sector->systems);
  }
  return *sector;
}

void count(benchmark::State& state, const HandoutSector& sector, const std::string& path) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sector.systems.size()));
  state.counters["jumps"] = static_cast<double>(sector.jumps.size());
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_WriteDataFileBeside(benchmark::State& state) {
  const HandoutSector& sector = sectorOf(state.range(0));
  for (auto _ : state)
    writeDataFile(sector.params, sector.systems, sector.jumps);
  count(state, sector, sector.params.datafile);
}

void BM_WriteHandout(benchmark::State& state) {
  const HandoutSector& sector = sectorOf(state.range(0));
  for (auto _ : state) {
    OutputFile file(sector.handoutPath);
    OutputFileSink sink(file);
    writeHandout(sink, sector.scene);
    file.commit();
  }
  count(state, sector, sector.handoutPath);
}

void BM_WriteHandoutWithFactions(benchmark::State& state) {
  const HandoutSector& sector = sectorOf(state.range(0));
  for (auto _ : state) {
    OutputFile file(sector.handoutPath);
    OutputFileSink sink(file);
    writeHandout(sink, sector.scene, {}, nullptr, {}, &sector.factions);
    file.commit();
  }
  count(state, sector, sector.handoutPath);
}

void BM_ExportHandout(benchmark::State& state) {
  const HandoutSector& sector = sectorOf(state.range(0));
  for (auto _ : state) {
    OutputFile file(sector.handoutPath);
    OutputFileSink sink(file);
    writeSectorHandout(sink, sector.params, sector.systems, sector.jumps);
    file.commit();
  }
  count(state, sector, sector.handoutPath);
}

BENCHMARK(BM_WriteDataFileBeside)->Apply(bySectorSize);
BENCHMARK(BM_WriteHandout)->Apply(bySectorSize);
BENCHMARK(BM_WriteHandoutWithFactions)->Apply(bySectorSize);
BENCHMARK(BM_ExportHandout)->Apply(bySectorSize);

}  // namespace
}  // namespace corv
