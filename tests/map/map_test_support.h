// Helpers shared by the map tests: the outside tools that judge a written map (xmllint,
// rsvg-convert).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/systems.h"

namespace corv::testing {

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
