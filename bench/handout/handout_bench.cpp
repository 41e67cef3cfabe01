// Writing the HTML handout of 10^4, 10^5 and 10^6 systems, beside writing the sector data file
// of the same sector, which it should take at most twice as long as.
//
// BM_WriteHandout writes from the map's layout (a Scene), as a run that has drawn the map can;
// BM_ExportHandout also makes that layout again from the systems, as the export does after a run.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "bench_sector.h"
#include "by_sector_size.h"
#include "common/output_file.h"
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
  std::string handoutPath;

  ~HandoutSector() {
    std::filesystem::remove(params.datafile);
    std::filesystem::remove(handoutPath);
  }
};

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
BENCHMARK(BM_ExportHandout)->Apply(bySectorSize);

}  // namespace
}  // namespace corv
