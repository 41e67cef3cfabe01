// How the benchmarks that measure sectors of growing size are registered. Apart from
// bench_sector.h, which tools without Google Benchmark use too.
#pragma once

#include <benchmark/benchmark.h>

namespace corv {

// Registers a benchmark for sectors of 10^4, 10^5 and 10^6 systems, timed in real time (the
// writers wait for the disk) and shown in milliseconds: BENCHMARK(f)->Apply(bySectorSize).
inline void bySectorSize(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace corv
