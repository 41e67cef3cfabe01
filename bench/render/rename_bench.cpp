// A rename in the window on a sector of 10^5 systems: the renamed map the view shows next (the
// scene copied with the new name, its index and finder), against building the shown map anew.
// The rename should show within a frame or two (about 16 ms each).
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "bench_sector.h"
#include "map/scene_build.h"
#include "shell/view/shown_scene.h"
#include "stars/sector.h"

namespace corv {
namespace {

std::shared_ptr<const ShownScene> shownSector(std::int64_t systems) {
  MapParameters p = benchSector(systems);
  MersenneSource random(1);
  std::ostringstream diagnostics;
  std::vector<StarSystem> stars = createSystems(p, random, diagnostics);
  const std::vector<Jump> jumps = findJumps(stars);
  return std::make_shared<const ShownScene>(
      std::make_shared<const Scene>(buildScene(p, stars, jumps, diagnostics, {})));
}

void BM_RenameShown(benchmark::State& state) {
  const std::shared_ptr<const ShownScene> before = shownSector(state.range(0));
  const std::size_t system = before->scene->size() / 2;
  for (auto _ : state) {
    const ShownScene renamed(*before, system, "New Cadiz");
    benchmark::DoNotOptimize(renamed.finder.find("New Cadiz"));
  }
  state.counters["systems"] = static_cast<double>(before->scene->size());
}
BENCHMARK(BM_RenameShown)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ShownAnew(benchmark::State& state) {
  const std::shared_ptr<const ShownScene> before = shownSector(state.range(0));
  for (auto _ : state) {
    const ShownScene anew(before->scene);
    benchmark::DoNotOptimize(anew.finder.find("S000"));
  }
}
BENCHMARK(BM_ShownAnew)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corv
