// Helpers shared by the map tests: hand-made systems, scratch files, and the outside tools that
// judge a written map (xmllint, rsvg-convert).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stars/map_parameters.h"
#include "stars/random_source.h"
#include "stars/star_system.h"

namespace corv::testing {

// Systems keep a pointer to their parameters, so these live forever.
inline const MapParameters& systemParams() {
  static const MapParameters params;
  return params;
}

// A system with the given values in place of the generated ones; drawnPos is left at (0, 0).
inline StarSystem makeSystem(std::string name, std::int64_t x, std::int64_t y, std::int64_t z,
                             std::vector<std::string> stars) {
  MersenneSource random(1);
  std::ostringstream ignored;
  StarSystem system(systemParams(), random, ignored);
  system.name = std::move(name);
  system.x = x;
  system.y = y;
  system.z = z;
  system.mapPos = {x, y};
  system.nStars = static_cast<std::int64_t>(stars.size());
  system.stars = std::move(stars);
  return system;
}

// A fresh, empty directory for one test, removed again by the destructor.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("corv-map-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a shell command; yields everything it printed (stdout and stderr) and its exit status.
struct CommandResult {
  std::string output;
  int status = -1;
};

inline CommandResult runCommand(const std::string& command) {
  CommandResult result;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
    result.output.append(chunk, n);
  }
  result.status = ::pclose(pipe);
  return result;
}

// xmllint reports namespace errors but still exits 0, so any output at all means a bad file.
inline void expectWellFormed(const std::string& path) {
  const CommandResult lint = runCommand("xmllint --noout '" + path + "'");
  EXPECT_EQ(lint.status, 0) << lint.output;
  EXPECT_EQ(lint.output, "") << "xmllint complains about " << path;
}

}  // namespace corv::testing
