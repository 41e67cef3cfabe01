// The exports and the JSON import of a sector of 10^6 systems, each beside the data file it is
// measured against: JSON export and CSV export against writing the data file, JSON import
// against loading the data file. The sector is generated once (fixed seed, bench_sector.h) with
// its jumps; every file goes to a temporary folder removed at exit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "bench_sector.h"
#include "common/output_file.h"
#include "sectordata/datafile/load_data.h"
#include "sectordata/csv/write_csv.h"
#include "sectordata/datafile/write_data.h"
#include "sectordata/json/write_json.h"
#include "stars/sector.h"

namespace corv {
namespace {

// The size asked of benchSector. The rates in report() use the number of systems actually made.
constexpr std::int64_t kSystems = 1'000'000;

// Owns the temporary folder: its destructor deletes the folder with everything in it, so a copy
// would delete the original's files. That is why sector() builds it in place behind a unique_ptr.
struct FormatsSector {
  std::filesystem::path dir;
  MapParameters params;
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;

  std::string file(const char* name) const { return (dir / name).string(); }
  ~FormatsSector() { std::filesystem::remove_all(dir); }
};

// The lambda runs once, at the first call. The benchmarks call this before their timed loops, so
// generating the sector and writing the two import files is not counted in a measurement. The
// static object is destroyed at exit, which removes the folder.
const FormatsSector& sector() {
  static const auto made = [] {
    auto s = std::make_unique<FormatsSector>();
    // The process id keeps two runs at the same time out of each other's folder.
    s->dir = std::filesystem::temp_directory_path() /
             ("corv-formats-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(s->dir);
    s->params = benchSector(kSystems);
    // Set before writeDataFile, which is given no path of its own and takes it from the
    // parameters.
    s->params.datafile = s->file("sector.dat");
    MersenneSource random(20240601);
    std::ostringstream ignored;
    s->systems = createSystems(s->params, random, ignored);
    s->jumps = findJumps(s->systems);
    writeDataFile(s->params, s->systems, s->jumps);
    OutputFile json(s->file("sector.json"));
    writeJsonSector(json, s->params, s->systems, s->jumps);
    json.commit();
    return s;
  }();
  return *made;
}

// Call it after the timed loop, since file_size needs the file to exist. Items are iterations
// times systems: 5 iterations over 1,000,000 systems count as 5,000,000. MB means 10^6 bytes, so a
// file of 250,000,000 bytes shows as 250.
void report(benchmark::State& state, const std::string& file) {
  const FormatsSector& s = sector();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.systems.size()));
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  state.counters["jumps"] = static_cast<double>(s.jumps.size());
}

// Writes over sector.dat, the file BM_ImportDataFile loads, with the same sector. The JSON and CSV
// exports go to files of their own.
void BM_ExportDataFile(benchmark::State& state) {
  const FormatsSector& s = sector();
  for (auto _ : state)
    writeDataFile(s.params, s.systems, s.jumps);
  report(state, s.params.datafile);
}

void BM_ExportJson(benchmark::State& state) {
  const FormatsSector& s = sector();
  const std::string path = s.file("export.json");
  for (auto _ : state) {
    OutputFile out(path);
    writeJsonSector(out, s.params, s.systems, s.jumps);
    out.commit();
  }
  report(state, path);
}

void BM_ExportCsv(benchmark::State& state) {
  const FormatsSector& s = sector();
  const std::string path = s.file("export.csv");
  for (auto _ : state) {
    OutputFile out(path);
    writeCsvSector(out, s.systems, s.jumps);
    out.commit();
  }
  report(state, path);
}

void load(benchmark::State& state, const std::string& path) {
  const FormatsSector& s = sector();
  MersenneSource random(7);
  std::ostringstream diagnostics;
  for (auto _ : state) {
    // New vectors in each iteration, so growing and freeing them is part of the measured time and
    // no load starts with memory left by the one before.
    std::vector<StarSystem> systems;
    std::vector<Jump> jumps;
    loadData(path, s.params, random, diagnostics, systems, jumps);
    benchmark::DoNotOptimize(systems.data());
    // Empties the collected text, which would otherwise pile up from one iteration to the next.
    diagnostics.str({});
  }
  report(state, path);
}

void BM_ImportDataFile(benchmark::State& state) {
  load(state, sector().params.datafile);
}
void BM_ImportJson(benchmark::State& state) {
  load(state, sector().file("sector.json"));
}

// Wall-clock time, so that waiting for the disk counts too; CPU time would leave it out.
BENCHMARK(BM_ExportDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportJson)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corv
