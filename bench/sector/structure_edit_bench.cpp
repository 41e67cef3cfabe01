// The document's structure edits on a sector of 10^6 systems with its jump routes: one edit and
// its undo per iteration, so that the document stays as it was; the memory one step keeps; and
// the edited sector made for a save.
// The first structure edit of a document lays out its jump routes by system once; that is done
// before the timing.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "bench_sector.h"
#include "sector/sector_document.h"
#include "stars/sector.h"

namespace corv {
namespace {

constexpr std::int64_t kSystems = 1'000'000;

std::shared_ptr<const KeptSector> bigSector() {
  static const std::shared_ptr<const KeptSector> sector = generatedBenchSector(kSystems);
  return sector;
}

// The first habitable system with a jump route after the middle, and one of its partners.
struct Pair {
  std::size_t a;
  std::size_t b;
};

Pair linkedPair(const SectorDocument& document) {
  for (std::size_t i = document.size() / 2;; ++i) {
    const std::vector<std::size_t> linked = document.linkedSystems(i);
    if (!linked.empty()) return {i, linked.front()};
  }
}

std::size_t heapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

using Edit = std::function<void(SectorDocument&, const Pair&)>;

void measureEdit(benchmark::State& state, const Edit& edit) {
  SectorDocument document(bigSector());
  const Pair pair = linkedPair(document);
  edit(document, pair);  // lays out the routes; the timing starts from a steady document
  document.undo();
  for (auto _ : state) {
    edit(document, pair);
    document.undo();
  }
  state.counters["systems"] = static_cast<double>(document.size());
}

void BM_LinkAndUndo(benchmark::State& state) {
  measureEdit(state, [](SectorDocument& d, const Pair& p) { d.link(p.a, 0); });
}
void BM_UnlinkAndUndo(benchmark::State& state) {
  measureEdit(state, [](SectorDocument& d, const Pair& p) { d.unlink(p.a, p.b); });
}
void BM_AddSystemAndUndo(benchmark::State& state) {
  measureEdit(state, [](SectorDocument& d, const Pair&) { d.addSystem({"Nova", {5, 5, 0}, {}}); });
}
void BM_DeleteSystemAndUndo(benchmark::State& state) {
  measureEdit(state, [](SectorDocument& d, const Pair& p) {
    const std::size_t one[] = {p.a};
    d.deleteSystems(one);
  });
}
void BM_MoveSystemAndUndo(benchmark::State& state) {
  measureEdit(state, [](SectorDocument& d, const Pair& p) { d.move(p.a, {1, 1, 0}); });
}
void BM_SetStarsAndUndo(benchmark::State& state) {
  measureEdit(state, [](SectorDocument& d, const Pair& p) { d.setStars(p.a, {"M0", "WD"}); });
}
BENCHMARK(BM_LinkAndUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnlinkAndUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddSystemAndUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteSystemAndUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveSystemAndUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetStarsAndUndo)->Unit(benchmark::kMicrosecond);

// The sector a save or an export writes, made from a document with one edit of each kind, against
// one without edits.
void BM_EditedSector(benchmark::State& state) {
  SectorDocument document(bigSector());
  if (state.range(0) == 1) {
    const Pair pair = linkedPair(document);
    document.link(pair.a, 0);
    document.unlink(pair.a, pair.b);
    document.addSystem({"Nova", {5, 5, 0}, {}});
    document.deleteSystems(std::vector<std::size_t>{pair.b});
    document.move(pair.a, {1, 1, 0});
    document.setStars(pair.a, {"M0", "WD"});
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(document.editedSector());
  state.counters["systems"] = static_cast<double>(document.size());
}
BENCHMARK(BM_EditedSector)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The heap a step keeps: 1000 deletes of one system each, and 1000 additions, left in the
// history; the counters are bytes per step.
void BM_StepMemory(benchmark::State& state) {
  constexpr std::size_t kSteps = 1000;
  for (auto _ : state) {
    SectorDocument document(bigSector());
    const Pair pair = linkedPair(document);
    document.move(pair.a, {1, 1, 0});  // lays out what the first edit of a kind lays out
    document.deleteSystems(std::vector<std::size_t>{pair.b});
    document.addSystem({"First", {5, 5, 0}, {{"G2"}}});
    std::size_t before = heapBytes();
    for (std::size_t i = 0; i < kSteps; ++i) {
      const std::size_t one[] = {pair.a + 7 * i};
      document.deleteSystems(one);
    }
    state.counters["delete_bytes"] =
        static_cast<double>(heapBytes() - before) / static_cast<double>(kSteps);
    before = heapBytes();
    for (std::size_t i = 0; i < kSteps; ++i)
      document.addSystem({"Added " + std::to_string(i), {5, 5, 0}, {{"G2", "M0"}}});
    state.counters["add_bytes"] =
        static_cast<double>(heapBytes() - before) / static_cast<double>(kSteps);
  }
}
BENCHMARK(BM_StepMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace corv
