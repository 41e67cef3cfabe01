#include "export/run_exports.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/error.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

struct Reported {
  std::string stage;
  std::uint64_t done;
  std::uint64_t total;
  friend bool operator==(const Reported&, const Reported&) = default;
};

class ExportSector : public ::testing::Test {
 protected:
  std::vector<StarSystem> systems = {makeSystem("A", 1, 1, 1, {"G2"}),
                                     makeSystem("B", 2, 2, 2, {"M0"})};
  std::vector<Jump> jumps = {{"A", "B"}};
  FinishedSector sector{testing::testParams(), systems, jumps, "unused.svg"};
  testing::TempDir dir;
};

TEST_F(ExportSector, ReportsItsStageBeforeAndAfterWriting) {
  std::vector<Reported> heard;
  exportSector(sector, dir.file("sector.csv"), 100,
               [&](std::string_view stage, std::uint64_t done, std::uint64_t total) {
                 heard.push_back({std::string(stage), done, total});
               });
  EXPECT_EQ(heard, (std::vector<Reported>{{"writing the CSV file", 0, 1},
                                          {"writing the CSV file", 1, 1}}));
  EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"sector.csv"});
}

// A progress function that throws stops the export: at the start, or once the file is written
// but not yet in place. Either way an earlier file stays as it was and nothing else is left.
TEST_F(ExportSector, AProgressThatThrowsLeavesTheEarlierFile) {
  testing::writeFile(dir / "sector.json", "earlier");
  for (const std::uint64_t stopAt : {0, 1}) {
    const auto stop = [stopAt](std::string_view, std::uint64_t done, std::uint64_t) {
      if (done == stopAt) throw Error(Error::Kind::kCancelled, "cancelled", {}, {});
    };
    EXPECT_THROW(exportSector(sector, dir.file("sector.json"), 100, stop), Error) << stopAt;
    EXPECT_EQ(testing::readFile(dir / "sector.json"), "earlier");
    EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"sector.json"});
  }
}

}  // namespace
}  // namespace corv
