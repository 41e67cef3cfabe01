// The map view's work on a large map: parsing it, painting it afresh, and repainting it from the
// kept image as after an expose.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "bench_sector.h"
#include "render/cached_picture.h"
#include "render/picture_image.h"
#include "render/svg_picture.h"
#include "run/generation_run.h"

namespace corv {
namespace {

constexpr int kViewSide = 800;

// A folder for this process's map files, removed when the process ends.
struct BenchDir {
  BenchDir()
      : path(std::filesystem::temp_directory_path() /
             ("corv-view-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~BenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// The map file of a generated sector of about `systems` systems, written once per process.
const std::string& mapOf(std::int64_t systems) {
  static BenchDir benchDir;
  static std::map<std::int64_t, std::string> made;
  auto& path = made[systems];
  if (!path.empty()) return path;
  const auto& dir = benchDir.path;
  MapParameters p = benchSector(systems);
  p.filename = (dir / fmt::format("map-{}.svg", systems)).string();
  p.datafile = (dir / fmt::format("map-{}.dat", systems)).string();
  MersenneSource random(1);
  std::ostringstream diagnostics;
  runGeneration(p, "", random, diagnostics);
  path = p.filename;
  return path;
}

void BM_ParseMap(benchmark::State& state) {
  const std::string& file = mapOf(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(SvgPicture::fromFile(file));
}

void BM_PaintMapAfresh(benchmark::State& state) {
  const SvgPicture picture = SvgPicture::fromFile(mapOf(state.range(0)));
  const double scale = kViewSide / picture.width();
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderToImage(picture, kViewSide, kViewSide, scale));
  }
}

void BM_RepaintMapFromKeptImage(benchmark::State& state) {
  CachedPicture cached(SvgPicture::fromFile(mapOf(state.range(0))));
  const double scale = kViewSide / cached.picture().width();
  cached.image(kViewSide, kViewSide, scale);  // the first paint, before the exposes
  // An expose: the kept image copied onto the view's surface.
  const SurfacePtr view(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kViewSide, kViewSide));
  cairo_t* cr = cairo_create(view.get());
  for (auto _ : state) {
    cairo_set_source_surface(cr, cached.image(kViewSide, kViewSide, scale), 0, 0);
    cairo_paint(cr);
    cairo_surface_flush(view.get());
  }
  cairo_destroy(cr);
  state.counters["paints"] = cached.paintCount();
}

BENCHMARK(BM_ParseMap)->Arg(32)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintMapAfresh)->Arg(32)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintMapFromKeptImage)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corv
