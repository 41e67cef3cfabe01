// One export of a finished scene, measured: `write` draws `scene` into an output file at `path`
// each iteration, which is finished but never committed (its temporary file goes), and the
// counters say how many systems and how many bytes a system the file took.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/output_file.h"
#include "map/scene.h"

namespace corv {

template <typename Write>
void measureExportOf(benchmark::State& state, const Scene& scene, const std::string& path,
                     Write write) {
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    OutputFile out(path);
    write(scene, out);
    out.finish();
    bytes = std::filesystem::file_size(out.contentPath());
  }
  state.counters["systems"] = static_cast<double>(scene.size());
  state.counters["bytes_per_system"] =
      static_cast<double>(bytes) / static_cast<double>(scene.size());
}

}  // namespace corv
