// A folder holding an earlier map and data file, for checking that a failed or refused run of
// the tool leaves them as they were and adds no other file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.h"

namespace corv::testing {

struct EarlierFiles {
  TempDir dir;
  EarlierFiles() {
    writeFile(dir / "sampleMap.svg", "earlier map\n");
    writeFile(dir / "sampleMap.dat", "earlier data\n");
  }
  // `what` names the case in a failure.
  void expectUnchanged(const std::string& what) const {
    EXPECT_EQ(readFile(dir / "sampleMap.svg"), "earlier map\n") << what;
    EXPECT_EQ(readFile(dir / "sampleMap.dat"), "earlier data\n") << what;
    EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"sampleMap.dat", "sampleMap.svg"}))
        << what;
  }
};

}  // namespace corv::testing
