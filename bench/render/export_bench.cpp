// The picture exports of large sectors (square, 20 layers, density 0.004) drawn from their
// scene: a PNG 2000 pixels wide (the index made for it included, as --png does) and one 1000
// wide, which a map of a million systems fills from its density picture, a PDF and a
// poster on A4 with as many pages as legible names need, each written to a temporary file that is
// then dropped. Reports the file's size per system.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "bench_dir.h"
#include "bench_sector.h"
#include "common/output_file.h"
#include "map/scene_build.h"
#include "measure_export.h"
#include "render/pdf_export.h"
#include "render/png_export.h"
#include "render/poster/poster_pdf.h"
#include "stars/sector.h"

namespace corv {
namespace {

constexpr int kPngWidth = 2000;
constexpr int kDensePngWidth = 1000;

const BenchDir& benchDir() {
  static BenchDir dir("export");
  return dir;
}

// The scene of a generated sector of about `systems` systems, made once.
const Scene& sceneOf(std::int64_t systems) {
  static std::map<std::int64_t, std::unique_ptr<Scene>> made;
  auto& scene = made[systems];
  if (scene) return *scene;
  const MapParameters p = benchSector(systems);
  MersenneSource random(1);
  std::ostringstream diagnostics;
  std::vector<StarSystem> list = createSystems(p, random, diagnostics);
  const std::vector<Jump> jumps = findJumps(list);
  scene = std::make_unique<Scene>(buildScene(p, list, jumps, diagnostics));
  return *scene;
}

template <typename Write>
void measureExport(benchmark::State& state, const char* name, Write write) {
  measureExportOf(state, sceneOf(state.range(0)), (benchDir().path / name).string(), write);
}

void BM_ExportPng(benchmark::State& state) {
  measureExport(state, "map.png", [](const Scene& scene, OutputFile& out) {
    writeScenePng(scene, nullptr, out, kPngWidth);
  });
}
BENCHMARK(BM_ExportPng)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A picture narrow enough to hold more stars than pixels, painted from the density picture made
// for it.
void BM_ExportPngDense(benchmark::State& state) {
  measureExport(state, "dense.png", [](const Scene& scene, OutputFile& out) {
    writeScenePng(scene, nullptr, out, kDensePngWidth);
  });
}
BENCHMARK(BM_ExportPngDense)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportPdf(benchmark::State& state) {
  measureExport(state, "map.pdf",
                [](const Scene& scene, OutputFile& out) { writeScenePdf(scene, out); });
}
BENCHMARK(BM_ExportPdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportPosterA4(benchmark::State& state) {
  measureExport(state, "poster.pdf", [](const Scene& scene, OutputFile& out) {
    writeScenePoster(scene, {*paperNamed("a4"), std::nullopt}, out);
  });
}
BENCHMARK(BM_ExportPosterA4)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corv
