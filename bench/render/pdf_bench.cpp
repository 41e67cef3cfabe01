// The PDF exports beside the run they come from, on the sector a game master would print big:
// 500 x 500 cells, 100 layers, density 0.004 (about 10^5 systems). BM_PdfSectorRun is the plain
// run (systems, jumps, map file, data file); BM_PdfSectorPage and BM_PdfSectorPoster draw the
// same sector's one-page PDF and A4 poster from its scene, written to a file that is then
// dropped. The processor time of an export over that of the run, plus one, is what
// `--export x.pdf` costs over the plain run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "bench_dir.h"
#include "common/output_file.h"
#include "map/scene_build.h"
#include "measure_export.h"
#include "measure_run.h"
#include "render/pdf_export.h"
#include "render/poster/poster_pdf.h"
#include "run/generation_run.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"

namespace corv {
namespace {

constexpr std::int64_t kSide = 500;
constexpr std::int64_t kThickness = 100;

const BenchDir& pdfBenchDir() {
  static BenchDir dir("pdf");
  return dir;
}

MapParameters printedSector() {
  MapParameters p;
  p.maxX = kSide;
  p.maxY = kSide;
  const ZRange z = zRangeForThickness(kThickness);
  p.minZ = z.minZ;
  p.maxZ = z.maxZ;
  p.stellarDensity = 0.004;
  p.filename = (pdfBenchDir().path / "sector.svg").string();
  p.datafile = (pdfBenchDir().path / "sector.dat").string();
  return p;
}

const Scene& printedScene() {
  static const std::unique_ptr<Scene> scene = [] {
    const MapParameters p = printedSector();
    MersenneSource random(1);
    std::ostringstream diagnostics;
    std::vector<StarSystem> systems = createSystems(p, random, diagnostics);
    const std::vector<Jump> jumps = findJumps(systems);
    return std::make_unique<Scene>(buildScene(p, systems, jumps, diagnostics));
  }();
  return *scene;
}

void BM_PdfSectorRun(benchmark::State& state) {
  const MapParameters p = printedSector();
  const std::uint64_t systems = measureRuns(state, p);
  state.counters["systems"] = static_cast<double>(systems);
}
BENCHMARK(BM_PdfSectorRun)->Unit(benchmark::kMillisecond);

template <typename Write>
void measurePdf(benchmark::State& state, const char* name, Write write) {
  measureExportOf(state, printedScene(), (pdfBenchDir().path / name).string(), write);
}

void BM_PdfSectorPage(benchmark::State& state) {
  measurePdf(state, "page.pdf",
             [](const Scene& scene, OutputFile& out) { writeScenePdf(scene, out); });
}
BENCHMARK(BM_PdfSectorPage)->Unit(benchmark::kMillisecond);

void BM_PdfSectorPoster(benchmark::State& state) {
  measurePdf(state, "poster.pdf", [](const Scene& scene, OutputFile& out) {
    writeScenePoster(scene, {*paperNamed("a4"), std::nullopt}, out);
  });
}
BENCHMARK(BM_PdfSectorPoster)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corv
