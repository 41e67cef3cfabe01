#include "run/cancellation.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "map/make_map.h"
#include "run/form_values.h"
#include "sectordata/read_progress.h"
#include "sectordata/datafile/write_data.h"
#include "stars/sector.h"
#include "support/process.h"

namespace corv {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

struct Report {
  std::string stage;
  std::uint64_t done = 0;
  std::uint64_t total = 0;
  bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& r) {
  return out << r.stage << " " << r.done << "/" << r.total;
}

// The reports with the map's bytes left out: the system counter goes on from run to run, and
// longer names make a longer map.
std::vector<Report> comparable(std::vector<Report> reports) {
  for (Report& r : reports)
    if (r.stage == "writing the map") r.done = 0;
  return reports;
}

// Runs of one sector with one seed, so that every run makes the same reports in the same order.
class CancelledRunTest : public ::testing::Test {
 protected:
  CancelledRunTest() {
    FormValues form;
    form.xSize = 150;  // some 3,600 systems: several reports in each stage
    form.ySize = 150;
    params_ = createParamDict(form);
    params_.filename = dir_.file("map.svg");
    params_.datafile = dir_.file("map.dat");
  }

  struct Outcome {
    std::vector<Report> heard;        // the reports that reached the window's progress function
    std::optional<Error::Kind> kind;  // how the run failed, if it did
    std::string diagnostics;
  };

  // A run whose cancel flag is raised by the progress function at report `raiseAt` (counted
  // from 0), or before the run when `raiseAt` is -1.
  Outcome run(std::optional<int> raiseAt = std::nullopt, const std::string& inDataName = "") {
    CancelFlag flag;
    if (raiseAt == -1) flag.raise();
    Outcome outcome;
    const auto listen = [&](std::string_view stage, std::uint64_t done, std::uint64_t total) {
      if (raiseAt == static_cast<int>(outcome.heard.size())) flag.raise();
      outcome.heard.push_back({std::string(stage), done, total});
    };
    MersenneSource random(7);
    std::ostringstream diagnostics;
    try {
      runGeneration(params_, inDataName, random, diagnostics, cancellable(listen, flag));
    } catch (const Error& e) {
      outcome.kind = e.kind();
    }
    outcome.diagnostics = diagnostics.str();
    return outcome;
  }

  void writeEarlierFiles() {
    writeFile(params_.filename, "earlier map\n");
    writeFile(params_.datafile, "earlier data\n");
  }

  TempDir dir_;
  MapParameters params_;
};

TEST_F(CancelledRunTest, StopsAtTheNextReportAndLeavesTheEarlierFilesAsTheyWere) {
  const Outcome whole = run();
  ASSERT_FALSE(whole.kind);
  // The first report of every stage and one halfway through the run; never the last report,
  // after which nothing is left to stop.
  std::vector<int> raiseAt = {-1, static_cast<int>(whole.heard.size() / 2)};
  for (std::size_t i = 0; i + 1 < whole.heard.size(); ++i) {
    if (i == 0 || whole.heard[i].stage != whole.heard[i - 1].stage) {
      raiseAt.push_back(static_cast<int>(i));
    }
  }
  ASSERT_GE(raiseAt.size(), 5u);

  for (const int at : raiseAt) {
    SCOPED_TRACE(at < 0 ? std::string("before the run")
                        : ::testing::PrintToString(whole.heard[static_cast<std::size_t>(at)]));
    writeEarlierFiles();
    const Outcome cancelled = run(at);
    EXPECT_EQ(cancelled.kind, Error::Kind::kCancelled);
    // Nothing after the report that raised the flag: no later stage ran.
    const std::vector<Report> upToRaise(whole.heard.begin(), whole.heard.begin() + at + 1);
    EXPECT_EQ(comparable(cancelled.heard), comparable(upToRaise));
    EXPECT_TRUE(whole.diagnostics.starts_with(cancelled.diagnostics));
    EXPECT_TRUE(readFile(params_.filename) == "earlier map\n") << "the map file changed";
    EXPECT_TRUE(readFile(params_.datafile) == "earlier data\n") << "the data file changed";
    EXPECT_EQ(dir_.fileNames(), (std::vector<std::string>{"map.dat", "map.svg"}));
  }
}

// A cancel takes effect at the next report, so no stage may go long without one: jumps are
// reported every kJumpProgressStep habitable systems, the map every kMapProgressBytes written
// (give or take the writer's blocks of 64 KiB), with its layout's stages between.
TEST_F(CancelledRunTest, EveryStageReportsOftenEnoughToBeStoppedSoon) {
  params_.maxX = params_.maxY = 400;  // some 12,800 systems, 1.2 MB of map
  const Outcome whole = run();
  ASSERT_FALSE(whole.kind);
  const struct {
    const char* stage;
    std::uint64_t step;
  } stages[] = {{"finding jumps", kJumpProgressStep},
                {"writing the map", kMapProgressBytes + 2 * 65536},
                {"writing the data file", kDataProgressRecords}};
  for (const auto& s : stages) {
    std::vector<Report> reports;
    for (const Report& r : whole.heard)
      if (r.stage == s.stage) reports.push_back(r);
    ASSERT_GE(reports.size(), 4u) << s.stage;
    for (std::size_t i = 1; i < reports.size(); ++i) {
      EXPECT_LE(reports[i].done - reports[i - 1].done, s.step) << reports[i];
      EXPECT_LE(reports[i].done, reports[i].total) << reports[i];
    }
    // The last report of a stage is close to its end: the bar does not stay empty.
    EXPECT_GE(reports.back().done + s.step, reports.back().total) << reports.back();
  }
}

// A sector of `count` systems, with a jump between each pair of neighbours in a row of ten, as a
// data file or as a JSON document.
std::string sectorText(int count, bool json) {
  std::string text = json ? R"({"format":"corvantis-sector","version":1,"parameters":{"width":20,)"
                            R"("height":20,"minZ":-9,"maxZ":10,"stellarDensity":0.004,"scale":1.0,)"
                            R"("printZ":true},"systems":[)"
                            "\n"
                          : "";
  for (int i = 0; i < count; ++i) {
    text += json ? fmt::format(R"({}{{"name":"S{}","x":{},"y":{},"z":0,"stars":["G2"],)"
                               R"("habitable":true}})"
                               "\n",
                               i == 0 ? "" : ",", i, i % 1000, i / 1000)
                 : fmt::format(
                       "Name: S{}\nCoordinates: ({},{},0)\nNumber of Stars: 1\n"
                       "Spectral Types: G2\n\n",
                       i, i % 1000, i / 1000);
  }
  if (json) text += "],\"jumps\":[\n";
  for (int i = 0; i + 1 < count; i += 10) {
    text += json ? fmt::format(R"({}{{"from":"S{}","to":"S{}","distance":1}})"
                               "\n",
                               i == 0 ? "" : ",", i, i + 1)
                 : fmt::format("Link: \"S{}\" \"S{}\"\n", i, i + 1);
  }
  text += json ? "]}\n" : "\n";
  return text;
}

// Reading is parsing, building each system as it comes, and then the checks of the whole
// sector; the bar runs over twice the file's bytes and moves at most kReadProgressBytes (and
// one record) between reports all the way.
TEST_F(CancelledRunTest, ReadingALargeSectorReportsOftenEnoughToBeStoppedSoon) {
  constexpr std::uint64_t kLongestRecord = 200;
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "JSON document" : "data file");
    const std::string text = sectorText(200'000, json);
    RunRequest request;
    request.params = params_;
    request.inDataName = dir_.write(json ? "big.json" : "big.dat", text);
    std::vector<Report> reports;
    MersenneSource random(7);
    std::ostringstream diagnostics;
    const auto sector =
        readOrMakeSector(request, random, diagnostics,
                         [&](std::string_view stage, std::uint64_t done, std::uint64_t total) {
                           ASSERT_EQ(stage, "reading the data file");
                           reports.push_back({std::string(stage), done, total});
                         });
    ASSERT_EQ(sector->systems.size(), 200'000u);
    ASSERT_EQ(sector->jumps.size(), 20'000u);
    ASSERT_GE(reports.size(), 2 * text.size() / (kReadProgressBytes + kLongestRecord));
    for (std::size_t i = 1; i < reports.size(); ++i) {
      EXPECT_LE(reports[i].done, reports[i - 1].done + kReadProgressBytes + kLongestRecord)
          << reports[i];
      EXPECT_LE(reports[i].done, reports[i].total) << reports[i];
    }
    EXPECT_EQ(reports.back(), (Report{"reading the data file", 2 * text.size(), 2 * text.size()}));
  }
}

// A cancel while the file is read, in the middle of parsing or of the checks, leaves the earlier
// files as they were and writes nothing else.
TEST_F(CancelledRunTest, ACancelWhileReadingWritesNothing) {
  for (const bool json : {false, true}) {
    const std::string input = dir_.write(json ? "in.json" : "in.dat", sectorText(5'000, json));
    const Outcome whole = run(std::nullopt, input);
    ASSERT_FALSE(whole.kind) << whole.diagnostics;
    std::vector<int> reading;
    for (std::size_t i = 0; i < whole.heard.size(); ++i)
      if (whole.heard[i].stage == "reading the data file") reading.push_back(static_cast<int>(i));
    ASSERT_GE(reading.size(), 8u);
    for (const int at : {reading[reading.size() / 4], reading[reading.size() * 3 / 4]}) {
      SCOPED_TRACE(::testing::PrintToString(whole.heard[static_cast<std::size_t>(at)]));
      writeEarlierFiles();
      const Outcome cancelled = run(at, input);
      EXPECT_EQ(cancelled.kind, Error::Kind::kCancelled);
      EXPECT_EQ(cancelled.heard.size(), static_cast<std::size_t>(at) + 1);
      EXPECT_TRUE(readFile(params_.filename) == "earlier map\n") << "the map file changed";
      EXPECT_TRUE(readFile(params_.datafile) == "earlier data\n") << "the data file changed";
      EXPECT_EQ(dir_.fileNames().size(), 3u);  // the input and the two earlier files
    }
    std::filesystem::remove(input);
  }
}

TEST_F(CancelledRunTest, ARunCancelledBeforeItBeganWritesNoFile) {
  EXPECT_EQ(run(-1).kind, Error::Kind::kCancelled);
  EXPECT_TRUE(dir_.fileNames().empty());
}

TEST(Cancellable, PassesReportsOnUntilTheFlagIsRaised) {
  CancelFlag flag;
  int heard = 0;
  const StageProgressFn progress =
      cancellable([&](std::string_view, std::uint64_t, std::uint64_t) { ++heard; }, flag);
  progress("a stage", 1, 2);
  flag.raise();
  try {
    progress("a stage", 2, 2);
    ADD_FAILURE() << "no stop after the flag was raised";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kCancelled);
  }
  EXPECT_EQ(heard, 1);
  EXPECT_THROW(cancellable({}, flag)("a stage", 0, 1), Error);  // no listener: still stops
}

}  // namespace
}  // namespace corv
