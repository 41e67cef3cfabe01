// From Enter to the painted map in the window, against the command-line run of the same values,
// side by side in each iteration: the window's run (the generation run keeping the sector and
// the layout, the shown map with its index), then the first frame of the fitted view in a
// 1600 x 1000 image. A large map's density picture is made afterwards on a thread of its own and
// is not waited for; how long after Enter it is ready is reported apart.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "bench_sector.h"
#include "render/picture_image.h"
#include "run/generation_run.h"
#include "shell/run/window_run.h"
#include "shell/view/scene_view.h"

namespace corv {
namespace {

constexpr ViewSize kView{1600, 1000};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_EnterToPainted(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("corv-enter-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  MapParameters p = benchSector(state.range(0));
  p.filename = (dir / "bench.svg").string();
  p.datafile = (dir / "bench.dat").string();
  const SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kView.width, kView.height));
  std::vector<double> plain;
  std::vector<double> painted;
  std::vector<double> picture;
  std::ostringstream diagnostics;
  for (auto _ : state) {
    {
      MersenneSource random(1);
      const auto start = std::chrono::steady_clock::now();
      runGeneration(p, "", random, diagnostics);
      plain.push_back(millisecondsSince(start));
    }
    MersenneSource random(1);
    RunRequest request;
    request.params = p;
    request.keepScene = true;
    request.keepSector = true;
    const auto start = std::chrono::steady_clock::now();
    WindowRunOutput out;
    runForWindow(request, random, diagnostics, {kView.width, kView.height}, {}, out);
    SceneView view;
    view.show(out.scene, kView);
    cairo_t* cr = cairo_create(image.get());
    view.paint(cr, {}, std::nullopt);
    cairo_destroy(cr);
    cairo_surface_flush(image.get());
    painted.push_back(millisecondsSince(start));
    out.scene->density->wait();
    if (out.scene->density->picture()) picture.push_back(millisecondsSince(start));
    diagnostics.str("");
  }
  state.counters["plain_run_ms"] = median(plain);
  state.counters["enter_to_painted_ms"] = median(painted);
  state.counters["ratio"] = median(painted) / std::max(median(plain), 1e-9);
  if (!picture.empty()) state.counters["density_picture_ready_ms"] = median(picture);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_EnterToPainted)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace corv
