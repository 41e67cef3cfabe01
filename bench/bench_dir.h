// A folder of a benchmark's own for the files it writes, named after the benchmark and the
// process, and removed with everything in it when the process ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace corv {

struct BenchDir {
  explicit BenchDir(std::string_view name)
      : path(std::filesystem::temp_directory_path() /
             ("corv-" + std::string(name) + "-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~BenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  std::filesystem::path path;
};

}  // namespace corv
