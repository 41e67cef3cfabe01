// A whole generation run (systems, jumps, map, data file) against merely writing the same bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench_sector.h"
#include "common/output_file.h"
#include "measure_run.h"
#include "run/generation_run.h"

namespace corv {
namespace {

// The benchmark sector, writing its files into `dir`.
MapParameters sectorFor(std::int64_t systems, const std::filesystem::path& dir) {
  MapParameters p = benchSector(systems);
  p.filename = (dir / "bench.svg").string();
  p.datafile = (dir / "bench.dat").string();
  return p;
}

// The process id in the name keeps two bench processes apart. Both benchmarks remove the directory
// when they end, so each call makes it again; an existing one is no error.
std::filesystem::path benchDir() {
  auto dir = std::filesystem::temp_directory_path() / ("corv-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_WholeRun(benchmark::State& state) {
  const auto dir = benchDir();
  const MapParameters p = sectorFor(state.range(0), dir);
  const std::uint64_t systems = measureRuns(state, p);
  // Taken from the files the last run left, so it must come before remove_all: file_size throws if
  // a file is gone.
  const auto bytes =
      std::filesystem::file_size(p.filename) + std::filesystem::file_size(p.datafile);
  state.counters["MB_written"] = static_cast<double>(bytes) / 1e6;
  // `systems` counts one run, hence the product with the iterations, which gives systems per
  // second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * systems));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeRun)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The floor: the run's two output files, already in memory, written to disk the same way.
void BM_WriteSameBytes(benchmark::State& state) {
  const auto dir = benchDir();
  const MapParameters p = sectorFor(state.range(0), dir);
  {
    // Outside the timed loop: generation only supplies the bytes, and the fixed seed makes them
    // repeatable.
    MersenneSource random(1);
    std::ostringstream diagnostics;
    runGeneration(p, "", random, diagnostics);
  }
  std::ifstream mapIn(p.filename, std::ios::binary), dataIn(p.datafile, std::ios::binary);
  std::stringstream map, data;
  map << mapIn.rdbuf();
  data << dataIn.rdbuf();
  // Both texts are held in memory before the loop, which then overwrites the very files they came
  // from.
  const std::string mapText = map.str(), dataText = data.str();
  constexpr std::size_t kChunk = 1 << 16;
  for (auto _ : state) {
    // The pairs point to the texts, so no iteration copies them.
    for (const auto& [text, path] : {std::pair{&mapText, p.filename}, {&dataText, p.datafile}}) {
      OutputFile out(path);
      for (std::size_t at = 0; at < text->size(); at += kChunk) {
        // substr stops at the end of the text: 150,000 bytes go out as 65,536, 65,536 and 18,928.
        out.write(std::string_view(*text).substr(at, kChunk));
      }
      out.commit();
    }
  }
  state.counters["MB_written"] = static_cast<double>(mapText.size() + dataText.size()) / 1e6;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteSameBytes)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corv
