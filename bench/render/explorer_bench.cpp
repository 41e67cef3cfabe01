// The map explorer's work on large sectors (10^5 and 10^6 systems, square, 20 layers, density
// 0.004) painted into a 1600 x 1000 image: the first frame from a finished scene, frames while
// panning or zooming at three zooms, a hit test, and librsvg painting the written map file at
// fit for comparison, and frames with 26 factions drawn. Frame benchmarks report the median and the
// worst frame in milliseconds.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <utility>

#include "bench_dir.h"
#include "bench_sector.h"
#include "factions/faction_areas.h"
#include "map/labels/scene_labels.h"
#include "map/make_map.h"
#include "map/map_units.h"
#include "render/density/density_pyramid.h"
#include "render/picture_image.h"
#include "render/scene_index.h"
#include "render/scene_painter.h"
#include "render/view_transform.h"
#include "stars/sector.h"

namespace corv {
namespace {

constexpr ViewSize kView{1600, 1000};

struct Sector {
  Scene scene;
  std::string mapFile;
  // The scene's density picture, as the window makes it once per map; null where the map is
  // small enough to be drawn star by star at every zoom.
  std::unique_ptr<const DensityPyramid> density;
  // 26 factions, each holding two systems in three of one block of a 6 x 5 division of the map,
  // at the default reach: territories as large as the map, with neutral pockets and holes.
  FactionAreas factions{};
};

FactionAreas benchFactions(const MapParameters& p, const std::vector<StarSystem>& stars) {
  FactionList list(stars.size());
  for (int i = 0; i < 26; ++i) {
    // Colours around the wheel, alternately bright and dim, as a generator would pick them.
    list.add({fmt::format("Faction {}", static_cast<char>('A' + i)),
              fmt::format("#{:02x}{:02x}{:02x}", (i * 97) % 256, 80 + (i * 53) % 176,
                          255 - (i * 71) % 200)});
  }
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (i % 3 == 0) continue;
    const std::int64_t column = std::min<std::int64_t>(5, (stars[i].x - 1) * 6 / p.maxX);
    const std::int64_t row = std::min<std::int64_t>(4, (stars[i].y - 1) * 5 / p.maxY);
    const std::int64_t block = row * 6 + column;
    if (block < 26) list.assign(i, static_cast<FactionId>(block + 1));
  }
  return factionAreas(stars, list, p.maxX, p.maxY);
}

// The scene and map file of a generated sector of about `systems` systems, made once; at the
// benchmarks' density, or at `density` systems per cell in a box grown to hold as many.
const Sector& sectorOf(std::int64_t systems, double density = 0.004) {
  static BenchDir dir("explorer");
  static std::map<std::pair<std::int64_t, double>, std::unique_ptr<Sector>> made;
  auto& sector = made[{systems, density}];
  if (sector) return *sector;
  MapParameters p = benchSector(systems);
  if (density != p.stellarDensity) {
    const auto side = std::llround(std::sqrt(static_cast<double>(systems) / density / 20));
    p.maxX = side;
    p.maxY = side;
    p.stellarDensity = density;
  }
  p.filename = (dir.path / fmt::format("map-{}-{}.svg", systems, density)).string();
  MersenneSource random(1);
  std::ostringstream diagnostics;
  std::vector<StarSystem> stars = createSystems(p, random, diagnostics);
  const std::vector<Jump> jumps = findJumps(stars);
  sector = std::make_unique<Sector>(
      Sector{drawSectorMap(p, stars, jumps, diagnostics), p.filename, nullptr});
  sector->factions = benchFactions(p, stars);
  if (DensityPyramid::worthMaking(sector->scene))
    sector->density = std::make_unique<const DensityPyramid>(sector->scene);
  return *sector;
}

SurfacePtr viewImage() {
  return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kView.width, kView.height));
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void reportFrames(benchmark::State& state, std::vector<double> frames) {
  std::sort(frames.begin(), frames.end());
  if (frames.empty()) return;
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["worst_ms"] = frames.back();
}

// From a finished run's scene to the first painted frame at fit: the index, a new painter with
// no star images yet, the frame.
void BM_FirstFrame(benchmark::State& state) {
  const Sector& sector = sectorOf(state.range(0));
  const SurfacePtr image = viewImage();
  cairo_t* cr = cairo_create(image.get());
  const ViewState fit = fitView(mapFrameOf(sector.scene), kView);
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const SceneIndex index(sector.scene);
    ScenePainter painter;
    painter.paint(cr, sector.scene, index, {fit.transform, kView, {}, {}});
    cairo_surface_flush(image.get());
    frames.push_back(millisecondsSince(start));
    state.counters["index_bytes_per_system"] =
        static_cast<double>(index.memoryBytes()) / static_cast<double>(sector.scene.size());
  }
  cairo_destroy(cr);
  reportFrames(state, frames);
  state.counters["scene_bytes_per_system"] =
      static_cast<double>(sector.scene.memoryBytes()) / static_cast<double>(sector.scene.size());
}

// kCloserThanFit: one wheel step in from the fit, where a drag moves the map.
enum Zoom { kFit, kQuarter, kEightCells, kCloserThanFit };
enum Motion { kPan, kZoom };

// The view of a zoom level, centred on the middle of the map.
ViewState viewAt(Zoom zoom, const MapFrame& frame) {
  const ViewState fit = fitView(frame, kView);
  const Point middle{frame.width / 2, frame.height / 2};
  switch (zoom) {
    case kFit:
      return fit;
    case kQuarter:
      return centreView(fit, frame, kView, middle, kView.width / (frame.width / 4));
    case kEightCells:
      return centreView(fit, frame, kView, middle, maxScale(frame, kView));
    case kCloserThanFit:
      return centreView(fit, frame, kView, middle, fit.transform.scale * 1.25);
  }
  return fit;
}

// Frames while dragging the map (a few pixels a frame) or turning the wheel (in and out by one
// step about a moving point), after one frame that fills the painter's star images. Dense views
// are drawn from the sector's density picture, as in the window once it is made. With
// `factions`, the sector's factions are drawn too.
void measureFrames(benchmark::State& state, bool factions) {
  const Sector& sector = sectorOf(state.range(0));
  const auto zoom = static_cast<Zoom>(state.range(1));
  const auto motion = static_cast<Motion>(state.range(2));
  const MapFrame frame = mapFrameOf(sector.scene);
  const SceneIndex index(sector.scene);
  ScenePainter painter;
  const SurfacePtr image = viewImage();
  cairo_t* cr = cairo_create(image.get());
  ViewState view = viewAt(zoom, frame);
  // As the window paints: names at most 18 pixels tall, placed among each other by rank, and
  // the density picture where it shows.
  const std::vector<std::uint8_t> ranks = nameRanks(sector.scene);
  const auto request = [&ranks, &sector, factions](const ViewState& shown) {
    PaintRequest asked{shown.transform, kView, {}, {}};
    asked.nameRanks = &ranks;
    asked.maxTextPixels = 18.0;
    asked.density = sector.density.get();
    if (factions) asked.factions = &sector.factions;
    return asked;
  };
  painter.paint(cr, sector.scene, index, request(view));
  std::vector<double> frames;
  FrameStats last;
  int step = 0;
  int dense = 0;
  for (auto _ : state) {
    ++step;
    if (motion == kPan) {
      const double dx = (step / 40) % 2 == 0 ? 9 : -9;
      if (zoom != kFit) view = panView(view, frame, kView, dx, 4);
    } else {
      const Point cursor{400.0 + 20 * (step % 40), 300.0 + 10 * (step % 30)};
      view = zoomView(view, frame, kView, step % 2 == 0 ? 1.25 : 1 / 1.25, cursor);
    }
    const auto start = std::chrono::steady_clock::now();
    painter.paint(cr, sector.scene, index, request(view));
    cairo_surface_flush(image.get());
    frames.push_back(millisecondsSince(start));
    last = painter.lastFrame();
    dense += last.density ? 1 : 0;
  }
  cairo_destroy(cr);
  reportFrames(state, frames);
  state.counters["systems_drawn"] = static_cast<double>(last.systems);
  state.counters["dots"] = static_cast<double>(last.dots);
  state.counters["texts_placed"] =
      static_cast<double>(last.placed.names.size() + last.placed.jumps.size());
  state.counters["dense_share"] =
      static_cast<double>(dense) / static_cast<double>(std::max<std::size_t>(frames.size(), 1));
}

void BM_Frame(benchmark::State& state) {
  measureFrames(state, false);
}

// As BM_Frame, with 26 factions' territories, borders and legend in every frame.
void BM_FrameWithFactions(benchmark::State& state) {
  measureFrames(state, true);
}

// Making the density picture of a sector, on the window's worker after each new map.
void BM_DensityPyramid(benchmark::State& state) {
  const Sector& sector = sectorOf(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const DensityPyramid pyramid(sector.scene);
    bytes = pyramid.memoryBytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes_per_system"] =
      static_cast<double>(bytes) / static_cast<double>(sector.scene.size());
}

// Frames of a crowded sector (density 0.03, about 1700 systems and their jumps in view) panned
// at the zoom where names are first legible (8 pixels): every frame places its names and
// distances among each other, as the window does.
void BM_FramePlacingNames(benchmark::State& state) {
  const Sector& sector = sectorOf(state.range(0), 0.03);
  const MapFrame frame = mapFrameOf(sector.scene);
  const SceneIndex index(sector.scene);
  const std::vector<std::uint8_t> ranks = nameRanks(sector.scene);
  ScenePainter painter;
  const SurfacePtr image = viewImage();
  cairo_t* cr = cairo_create(image.get());
  const ViewState fit = fitView(frame, kView);
  ViewState view = centreView(fit, frame, kView, {frame.width / 2, frame.height / 2}, 8.0 / 50);
  const bool texts = state.range(1) != 0;
  const auto request = [&ranks, texts](const ViewState& shown) {
    PaintRequest asked{shown.transform, kView, {}, {}};
    asked.nameRanks = &ranks;
    asked.maxTextPixels = 18.0;
    asked.layers.names = asked.layers.distances = texts;
    return asked;
  };
  painter.paint(cr, sector.scene, index, request(view));
  std::vector<double> frames;
  int step = 0;
  for (auto _ : state) {
    ++step;
    view = panView(view, frame, kView, (step / 40) % 2 == 0 ? 9 : -9, 4);
    const auto start = std::chrono::steady_clock::now();
    painter.paint(cr, sector.scene, index, request(view));
    cairo_surface_flush(image.get());
    frames.push_back(millisecondsSince(start));
  }
  const FrameStats& last = painter.lastFrame();
  cairo_destroy(cr);
  reportFrames(state, frames);
  state.counters["systems_drawn"] = static_cast<double>(last.systems);
  state.counters["names_placed"] = static_cast<double>(last.placed.names.size());
  state.counters["distances_placed"] = static_cast<double>(last.placed.jumps.size());
}

// The placement alone of the texts of BM_FramePlacingNames's first frame.
void BM_PlaceSceneLabels(benchmark::State& state) {
  const Sector& sector = sectorOf(state.range(0), 0.03);
  const MapFrame frame = mapFrameOf(sector.scene);
  const SceneIndex index(sector.scene);
  const std::vector<std::uint8_t> ranks = nameRanks(sector.scene);
  const ViewState fit = fitView(frame, kView);
  const ViewState view =
      centreView(fit, frame, kView, {frame.width / 2, frame.height / 2}, 8.0 / 50);
  const LayoutRect visible = visibleRect(view.transform, kView);
  std::vector<std::uint32_t> systems;
  std::vector<std::uint32_t> jumps;
  index.systemsNear(visible, 2000, systems);
  index.jumpsIn(visible, jumps);
  const double font = 50 * sector.scene.scale;
  std::size_t placed = 0;
  for (auto _ : state) {
    const SceneLabels labels =
        placeSceneLabels({.scene = sector.scene,
                          .systems = systems,
                          .jumps = jumps,
                          .ranks = &ranks,
                          .nameFont = font,
                          .jumpFont = 0.8 * font,
                          .area = {visible.left, visible.top, visible.right, visible.bottom}});
    placed = labels.names.size() + labels.jumps.size();
    benchmark::DoNotOptimize(placed);
  }
  state.counters["candidates"] = static_cast<double>(systems.size() + jumps.size());
  state.counters["placed"] = static_cast<double>(placed);
}

void BM_HitTest(benchmark::State& state) {
  const Sector& sector = sectorOf(state.range(0));
  const SceneIndex index(sector.scene);
  const ViewState fit = fitView(mapFrameOf(sector.scene), kView);
  std::mt19937 random(1);
  std::uniform_real_distribution<double> x(0, kView.width);
  std::uniform_real_distribution<double> y(0, kView.height);
  std::size_t hits = 0;
  for (auto _ : state) {
    // As a click at fit: within 4 pixels of a symbol.
    const Point point = fit.transform.toLayout({x(random), y(random)});
    const auto hit = index.hitTest(point, 4 / fit.transform.scale);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) /
                                static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

// librsvg painting the written map file at fit into the same image, parsed once beforehand.
// librsvg reads at most 10^6 XML elements, with or without its flag against the XML parser's
// limits: a map of 10^5 systems has more, so it fails there, and the comparison is made at 2 x
// 10^4 and 5 x 10^4 systems.
void BM_LibrsvgAtFit(benchmark::State& state) {
  const Sector& sector = sectorOf(state.range(0));
  const auto start = std::chrono::steady_clock::now();
  GFile* file = g_file_new_for_path(sector.mapFile.c_str());
  GError* error = nullptr;
  RsvgHandle* svg =
      rsvg_handle_new_from_gfile_sync(file, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error);
  g_object_unref(file);
  if (svg == nullptr) {
    state.SkipWithError(error != nullptr ? error->message : "cannot read the map file");
    if (error != nullptr) g_error_free(error);
    return;
  }
  rsvg_handle_set_dpi(svg, 96);
  state.counters["parse_ms"] = millisecondsSince(start);
  double width = 0;
  double height = 0;
  rsvg_handle_get_intrinsic_size_in_pixels(svg, &width, &height);
  const double fit = std::min(kView.width / width, kView.height / height);
  const RsvgRectangle viewport{0, 0, width * fit, height * fit};
  const SurfacePtr image = viewImage();
  std::vector<double> frames;
  for (auto _ : state) {
    const auto frameStart = std::chrono::steady_clock::now();
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    rsvg_handle_render_document(svg, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(image.get());
    frames.push_back(millisecondsSince(frameStart));
  }
  g_object_unref(svg);
  reportFrames(state, frames);
}

void frameArguments(benchmark::internal::Benchmark* b) {
  for (const std::int64_t systems : {20'000, 50'000})
    b->Args({systems, kFit, kPan});
  for (const std::int64_t systems : {100'000, 1'000'000}) {
    for (const int zoom : {kFit, kQuarter, kEightCells}) {
      for (const int motion : {kPan, kZoom})
        b->Args({systems, zoom, motion});
    }
    b->Args({systems, kCloserThanFit, kPan});
  }
}

BENCHMARK(BM_FirstFrame)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Frame)
    ->Apply(frameArguments)
    ->ArgNames({"systems", "zoom", "motion"})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FrameWithFactions)
    ->Apply(frameArguments)
    ->ArgNames({"systems", "zoom", "motion"})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FramePlacingNames)
    ->Args({100'000, 1})
    ->Args({100'000, 0})
    ->ArgNames({"systems", "texts"})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The placement of every name and distance of a sector, as the one-page PDF places them.
void BM_PlaceWholeMap(benchmark::State& state) {
  const Sector& sector = sectorOf(state.range(0));
  const Scene& scene = sector.scene;
  const MapFrame frame = mapFrameOf(scene);
  const std::vector<std::uint8_t> ranks = nameRanks(scene);
  std::vector<std::uint32_t> systems(scene.size());
  std::vector<std::uint32_t> jumps(scene.jumps().size());
  for (std::uint32_t i = 0; i < systems.size(); ++i)
    systems[i] = i;
  for (std::uint32_t j = 0; j < jumps.size(); ++j)
    jumps[j] = j;
  std::size_t placed = 0;
  for (auto _ : state) {
    const SceneLabels labels = placeSceneLabels({.scene = scene,
                                                 .systems = systems,
                                                 .jumps = jumps,
                                                 .ranks = &ranks,
                                                 .nameFont = 50 * scene.scale,
                                                 .jumpFont = 40 * scene.scale,
                                                 .area = {0, 0, frame.width, frame.height},
                                                 .zLabelFont = 7 / p2mm});
    placed = labels.names.size() + labels.jumps.size();
    benchmark::DoNotOptimize(placed);
  }
  state.counters["candidates"] = static_cast<double>(systems.size() + jumps.size());
  state.counters["placed"] = static_cast<double>(placed);
}

BENCHMARK(BM_PlaceSceneLabels)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceWholeMap)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensityPyramid)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HitTest)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibrsvgAtFit)
    ->Arg(20'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace corv
