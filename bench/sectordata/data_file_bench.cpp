// Writing and loading sector data files of 10^4, 10^5 and 10^6 systems.
//
// Each sector is generated once (fixed seed, density 0.004, a box 20 layers thick whose area
// grows with the size) together with its jumps, and written to a temporary file that the load
// benchmark then reads. The "Reporting" variants pass a progress function, as a run does: their
// reports must cost next to nothing.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "by_sector_size.h"
#include "sectordata/datafile/load_data.h"
#include "sectordata/datafile/write_data.h"
#include "stars/sector.h"

namespace corv {
namespace {

struct BenchSector {
  MapParameters params;
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  std::uintmax_t fileSize = 0;

  ~BenchSector() { std::filesystem::remove(params.datafile); }
};

// maxX x maxY x 20 layers x 0.004 is about `systems`.
MapParameters boxFor(std::int64_t systems) {
  MapParameters p;
  p.minZ = -9;
  p.maxZ = 10;
  p.stellarDensity = 0.004;
  const double area = static_cast<double>(systems) / (20 * p.stellarDensity);
  p.maxX = std::llround(std::sqrt(area / 2));
  p.maxY = std::llround(area / static_cast<double>(p.maxX));
  p.datafile = (std::filesystem::temp_directory_path() /
                fmt::format("corv-bench-{}-{}.dat", ::getpid(), systems))
                   .string();
  return p;
}

const BenchSector& sectorOf(std::int64_t systems) {
  static std::map<std::int64_t, std::unique_ptr<BenchSector>> sectors;
  auto& sector = sectors[systems];
  if (!sector) {
    sector = std::make_unique<BenchSector>();
    sector->params = boxFor(systems);
    MersenneSource random(20240601);
    std::ostringstream ignored;
    sector->systems = createSystems(sector->params, random, ignored);
    sector->jumps = findJumps(sector->systems);
    writeDataFile(sector->params, sector->systems, sector->jumps);
    sector->fileSize = std::filesystem::file_size(sector->params.datafile);
  }
  return *sector;
}

void reportSize(benchmark::State& state, const BenchSector& sector) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sector.systems.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sector.fileSize));
  state.counters["jumps"] = static_cast<double>(sector.jumps.size());
}

void BM_WriteDataFile(benchmark::State& state) {
  const BenchSector& sector = sectorOf(state.range(0));
  for (auto _ : state)
    writeDataFile(sector.params, sector.systems, sector.jumps);
  reportSize(state, sector);
}

void BM_LoadDataFile(benchmark::State& state) {
  const BenchSector& sector = sectorOf(state.range(0));
  MersenneSource random(7);
  std::ostringstream diagnostics;
  for (auto _ : state) {
    std::vector<StarSystem> systems;
    std::vector<Jump> jumps;
    loadData(sector.params.datafile, sector.params, random, diagnostics, systems, jumps);
    benchmark::DoNotOptimize(systems.data());
    diagnostics.str({});
  }
  reportSize(state, sector);
}

// Counts the reports, so that they cannot be left out.
struct ReportCounter {
  std::uint64_t reports = 0;
  ProgressFn fn() {
    return [this](std::uint64_t, std::uint64_t) { ++reports; };
  }
};

void BM_WriteDataFileReporting(benchmark::State& state) {
  const BenchSector& sector = sectorOf(state.range(0));
  ReportCounter counter;
  const ProgressFn progress = counter.fn();
  for (auto _ : state) {
    OutputFile out(sector.params.datafile);
    writeSectorData(out, sector.systems, sector.jumps, progress);
    out.commit();
  }
  reportSize(state, sector);
  state.counters["reports"] = static_cast<double>(counter.reports);
}

void BM_LoadDataFileReporting(benchmark::State& state) {
  const BenchSector& sector = sectorOf(state.range(0));
  MersenneSource random(7);
  std::ostringstream diagnostics;
  ReportCounter counter;
  const ProgressFn progress = counter.fn();
  for (auto _ : state) {
    std::vector<StarSystem> systems;
    std::vector<Jump> jumps;
    loadData(sector.params.datafile, sector.params, random, diagnostics, systems, jumps, nullptr,
             progress);
    benchmark::DoNotOptimize(systems.data());
    diagnostics.str({});
  }
  reportSize(state, sector);
  state.counters["reports"] = static_cast<double>(counter.reports);
}

BENCHMARK(BM_WriteDataFileReporting)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadDataFileReporting)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteDataFile)->Apply(bySectorSize);
BENCHMARK(BM_LoadDataFile)->Apply(bySectorSize);

}  // namespace
}  // namespace corv
