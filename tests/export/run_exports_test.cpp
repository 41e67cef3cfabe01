#include "export/run_exports.h"

#include <fmt/format.h>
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

// A picture is followed as it is read and, for a PNG, as it is drawn; a throw there stops the
// work at once.
TEST_F(ExportSector, APictureStopsWhileItIsReadOrDrawn) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)";
  for (int i = 0; i < 4000; ++i)
    svg += fmt::format(R"(<circle cx="{}" cy="{}" r="3" fill="#fc8"/>)", i, i % 97 * 4);
  svg += "</svg>";
  testing::writeFile(dir / "map.svg", svg);
  const FinishedSector drawn{testing::testParams(), systems, jumps, dir.file("map.svg")};
  // Reading reports how many of its bytes are read; drawing, whose length is not known, a total
  // of 0.
  const struct {
    const char* name;
    bool whileDrawing;
  } cases[] = {{"map.png", true}, {"map.png", false}, {"map.pdf", false}};
  for (const auto& c : cases) {
    int heard = 0;
    const auto stop = [&](std::string_view, std::uint64_t done, std::uint64_t total) {
      const bool inStage = c.whileDrawing ? total == 0 : (total > 1 && done < total);
      if (inStage && ++heard == 3) throw Error(Error::Kind::kCancelled, "cancelled", {}, {});
    };
    try {
      exportSector(drawn, dir.file(c.name), 200, stop);
      ADD_FAILURE() << c.name << " was written";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kCancelled) << c.name << ": " << e.what();
    }
    EXPECT_EQ(heard, 3) << c.name;
    EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"map.svg"}) << c.name;
  }
}

}  // namespace
}  // namespace corv
