#include "export/run_exports.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/error.h"
#include "map/scene_build.h"
#include "stars/random_source.h"
#include "stars/sector.h"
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
  FinishedSector sector{testing::testParams(), systems, jumps};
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

// The handout carries the player notes alone; JSON and CSV carry both.
TEST_F(ExportSector, NotesGoWhereTheirReadersMaySeeThem) {
  const std::string gm = "GMONLY9d2e";
  const std::string players = "PLAYERS5c1a";
  const SectorNotes notes = {{1, {gm + " <i>trap</i>", players + " <i>dust</i>\nsecond line"}}};
  const FinishedSector noted{sector.params, systems, jumps, nullptr, nullptr, nullptr, &notes};
  for (const char* name : {"h.html", "s.json", "s.csv"})
    exportSector(noted, dir.file(name), 100);
  const std::string handout = testing::readFile(dir / "h.html");
  EXPECT_TRUE(testing::contains(handout, players));
  EXPECT_FALSE(testing::contains(handout, gm));
  EXPECT_FALSE(testing::contains(handout, "<i>dust</i>"));
  for (const char* name : {"s.json", "s.csv"}) {
    EXPECT_TRUE(testing::contains(testing::readFile(dir / name), gm)) << name;
    EXPECT_TRUE(testing::contains(testing::readFile(dir / name), players)) << name;
  }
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

// Pictures are drawn from the sector's scene, or from one laid out from the sector when it
// comes without: the same document either way.
TEST_F(ExportSector, PicturesAreDrawnFromTheScene) {
  std::vector<StarSystem> laidOut = systems;
  std::ostringstream ignored;
  const Scene scene = buildScene(sector.params, laidOut, jumps, ignored);
  const FinishedSector withScene{sector.params, systems, jumps, &scene};
  exportSector(withScene, dir.file("scene.pdf"), 100);
  exportSector(sector, dir.file("sector.pdf"), 100);
  EXPECT_EQ(testing::readFile(dir / "scene.pdf"), testing::readFile(dir / "sector.pdf"));
  exportSector(withScene, dir.file("map.png"), 120);
  EXPECT_TRUE(testing::readFile(dir / "map.png").starts_with("\x89PNG"));
}

// A throw while a picture is drawn stops the work: nothing is left. (Throws while the file is
// written are tested with each format.)
TEST_F(ExportSector, APictureStopsWhileItIsDrawn) {
  for (const char* name : {"map.png", "map.pdf"}) {
    int heard = 0;
    // The export's own start, then the drawing's.
    const auto stop = [&](std::string_view, std::uint64_t, std::uint64_t) {
      if (++heard == 2) throw Error(Error::Kind::kCancelled, "cancelled", {}, {});
    };
    try {
      exportSector(sector, dir.file(name), 200, stop);
      ADD_FAILURE() << name << " was written";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kCancelled) << name << ": " << e.what();
    }
    EXPECT_TRUE(dir.fileNames().empty()) << name;
  }
}

// A sector large enough that every format's writing reports many times on the way: 81,920
// systems, more than a slice of CSV rows.
class LargeExport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    params = new MapParameters(testing::box(320, 320, -9, 10, 0.04));
    MersenneSource random(5);
    std::ostringstream ignored;
    systems = new std::vector<StarSystem>(createSystems(*params, random, ignored));
    jumps = new std::vector<Jump>(findJumps(*systems));
  }
  static void TearDownTestSuite() {
    delete jumps;
    delete systems;
    delete params;
  }
  static MapParameters* params;
  static std::vector<StarSystem>* systems;
  static std::vector<Jump>* jumps;
  testing::TempDir dir;
};
MapParameters* LargeExport::params = nullptr;
std::vector<StarSystem>* LargeExport::systems = nullptr;
std::vector<Jump>* LargeExport::jumps = nullptr;

// Each format is stopped while it is made, not only before or after: a cancel raised at its n-th
// report from inside the writing (besides the export's start and end, (0, 1) and (1, 1)) takes
// effect there, and nothing is left. A picture's painting reports as it goes too: its fourth
// (0, 1) comes from inside the painting.
TEST_F(LargeExport, EveryFormatStopsWhileItIsWritten) {
  ASSERT_GT(systems->size(), 65536u);
  const FinishedSector sector{*params, *systems, *jumps};
  struct Case {
    const char* name;
    bool painting;  // counts the painting's reports rather than the writing's
  };
  for (const Case c :
       {Case{"s.json", false}, Case{"s.csv", false}, Case{"s.html", false}, Case{"s.png", true}}) {
    int heard = 0;
    const auto stop = [&](std::string_view, std::uint64_t done, std::uint64_t total) {
      const bool bracket = total == 1 && done <= 1;
      const bool counted = c.painting ? (total == 1 && done == 0) : !bracket;
      if (counted && ++heard == (c.painting ? 4 : 1))
        throw Error(Error::Kind::kCancelled, "cancelled", {}, {});
    };
    try {
      exportSector(sector, dir.file(c.name), 2000, stop);
      ADD_FAILURE() << c.name << " was written without a report from inside its work";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kCancelled) << c.name << ": " << e.what();
    }
    EXPECT_TRUE(dir.fileNames().empty()) << c.name;
  }
}

int pagesIn(const std::string& pdf) {
  int pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

// The poster is the poster writer's, on the pages asked for, under its own stage; a stop while
// it is drawn leaves nothing.
TEST_F(ExportSector, APosterHasThePagesAskedForAndAStopLeavesNothing) {
  const PosterRequest request{*paperNamed("a4"), PageGrid{2, 1}};
  std::vector<std::string> stages;
  exportSector(sector, dir.file("poster.pdf"), request,
               [&](std::string_view stage, std::uint64_t, std::uint64_t) {
                 if (stages.empty() || stages.back() != stage) stages.emplace_back(stage);
               });
  EXPECT_EQ(stages, std::vector<std::string>{"writing the poster"});
  const std::string poster = testing::readFile(dir / "poster.pdf");
  EXPECT_TRUE(poster.starts_with("%PDF-"));
  EXPECT_EQ(pagesIn(poster), 2);
  exportSector(sector, dir.file("map.pdf"), 100);
  EXPECT_EQ(pagesIn(testing::readFile(dir / "map.pdf")), 1);

  int heard = 0;
  const auto stop = [&](std::string_view, std::uint64_t, std::uint64_t) {
    if (++heard == 2) throw Error(Error::Kind::kCancelled, "cancelled", {}, {});
  };
  EXPECT_THROW(exportSector(sector, dir.file("stopped.pdf"), request, stop), Error);
  EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"map.pdf", "poster.pdf"}));
}

}  // namespace
}  // namespace corv
