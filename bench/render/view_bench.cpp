// The map view's work on a large map: parsing it, painting it afresh, and repainting it from the
// kept image as after an expose.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "bench_dir.h"
#include "bench_sector.h"
#include "render/cached_picture.h"
#include "render/picture_image.h"
#include "render/svg_picture.h"
#include "run/generation_run.h"

namespace corv {
namespace {

constexpr int kViewSide = 800;

// The map file of a generated sector of about `systems` systems, written once per process.
const std::string& mapOf(std::int64_t systems) {
  static BenchDir benchDir("view");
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

// The view's repaint while it holds an image of the picture: copied as it is after an expose, or
// stretched to a new size while the image for that size is being painted.
void BM_RepaintMapFromKeptImage(benchmark::State& state) {
  const auto picture = std::make_shared<const SvgPicture>(SvgPicture::fromFile(mapOf(20000)));
  const double scale = kViewSide / picture->width();
  CachedPicture cached(picture);
  cached.setPicture(picture, renderToImage(*picture, kViewSide, kViewSide, scale),
                    {kViewSide, kViewSide, scale});
  const int viewSide = static_cast<int>(state.range(0));
  const double stretch = static_cast<double>(viewSide) / kViewSide;
  const SurfacePtr view(cairo_image_surface_create(CAIRO_FORMAT_RGB24, viewSide, viewSide));
  cairo_t* cr = cairo_create(view.get());
  for (auto _ : state) {
    cairo_save(cr);
    cairo_scale(cr, stretch, stretch);
    cairo_set_source_surface(cr, cached.image(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_flush(view.get());
  }
  cairo_destroy(cr);
}

BENCHMARK(BM_ParseMap)->Arg(32)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintMapAfresh)->Arg(32)->Arg(20000)->Unit(benchmark::kMillisecond);
// The view's side in pixels: as painted, and stretched to a larger view.
BENCHMARK(BM_RepaintMapFromKeptImage)->Arg(kViewSide)->Arg(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corv
