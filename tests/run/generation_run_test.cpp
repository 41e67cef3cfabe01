/*
 * Runs whole sector generations against a temporary folder and looks at what they leave behind:
 * the map, the data file, further outputs, the diagnostics text and the returned result. An empty
 * input name makes a new sector from the random source, while a path loads one from a data file.
 * Several of the tests force a failure and then check that files already there keep their content
 * and that no new ones appear. The later tests ask for the sector itself, with its systems, jumps
 * or factions.
 */
#include "run/generation_run.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "common/error.h"
#include "sectordata/datafile/write_data.h"
#include "stars/star_system.h"
#include "support/process.h"
#include "support/scripted_random.h"

namespace corv {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Holds the output paths, parameters and diagnostics shared by the runs of one test. GoogleTest
// builds a new fixture per test, so nothing in it carries over to the next.
class GenerationRunTest : public ::testing::Test {
 protected:
  GenerationRunTest() {
    params_.filename = (dir_ / "map.svg").string();
    params_.datafile = (dir_ / "map.dat").string();
  }

  // A new source is seeded on each call, so two calls with the same seed start from the same
  // random numbers.
  RunResult run(const std::string& input = "", std::uint64_t seed = 1) {
    MersenneSource random(seed);
    return runGeneration(params_, input, random, diagnostics_);
  }

  // Returns the kind of error the run threw. A run that succeeds is recorded as a test failure,
  // and the kind returned then merely completes the function.
  Error::Kind failureOf(const std::string& input = "") {
    try {
      run(input);
    } catch (const Error& e) {
      return e.kind();
    }
    ADD_FAILURE() << "the run did not fail";
    return Error::Kind::kInvalidValue;
  }

  TempDir dir_;
  MapParameters params_;
  // Text from successive runs piles up here, so a test that compares it after a second run empties
  // it first.
  std::ostringstream diagnostics_;
};

TEST_F(GenerationRunTest, TheMapLayoutIsHandedBackOnlyWhenKept) {
  EXPECT_EQ(run().scene, nullptr);
  RunRequest request;
  request.params = params_;
  request.keepScene = true;
  MersenneSource random(1);
  const RunResult result = runGeneration(request, random, diagnostics_);
  ASSERT_NE(result.scene, nullptr);
  EXPECT_EQ(result.scene->size(), result.systemCount);
  EXPECT_EQ(result.scene->jumps().size(), result.jumpCount);
  EXPECT_EQ(result.scene->maxX, params_.maxX);
}

TEST_F(GenerationRunTest, NewDefaultSectorWritesBothFiles) {
  const RunResult result = run();
  // 20 x 20 x 20 cells at the form's default density of 0.004 make 32 systems.
  EXPECT_EQ(result.systemCount, 32u);
  EXPECT_TRUE(diagnostics_.str().starts_with("there are 32 systems on the map\n"))
      << diagnostics_.str();
  const std::string map = readFile(params_.filename);
  EXPECT_TRUE(map.ends_with("</svg>"));
  const std::string data = readFile(params_.datafile);
  std::size_t blocks = 0;
  for (std::size_t at = data.find("Name: "); at != std::string::npos;
       at = data.find("Name: ", at + 1)) {
    ++blocks;
  }
  EXPECT_EQ(blocks, 32u);
}

TEST_F(GenerationRunTest, LoadedSectorRedrawsTheSameFilesOverItsOwnDataFile) {
  params_.stellarDensity = 0.05;  // enough systems for jumps and shared cells
  run("", 77);
  const std::string map = readFile(params_.filename);
  const std::string data = readFile(params_.datafile);
  // Removing the map proves that the second run writes it again. The other seed, 5 instead of 77,
  // shows that the redrawn files do not depend on it.
  std::filesystem::remove(params_.filename);

  diagnostics_.str("");
  // The input path is also the data file's output path, so the sector has to be read before that
  // file is replaced.
  const RunResult loaded = run(params_.datafile, 5);
  EXPECT_EQ(readFile(params_.filename), map);
  EXPECT_EQ(readFile(params_.datafile), data);
  // The file's one skipped line is its closing empty line, its last.
  const auto lastLine = std::count(data.begin(), data.end(), '\n');
  EXPECT_TRUE(diagnostics_.str().starts_with(fmt::format(
      "No Match (line {})\nthere are {} systems on the map\n", lastLine, loaded.systemCount)))
      << diagnostics_.str();
}

TEST_F(GenerationRunTest, InputThatCannotBeOpenedWritesNothing) {
  // The second name is a single space, joined to the folder like the first; it is looked up as it
  // stands and not taken as no input.
  for (const std::string input : {"missing.dat", " "}) {
    diagnostics_.str("");
    EXPECT_EQ(failureOf((dir_ / input).string()), Error::Kind::kCannotOpenInput) << input;
    EXPECT_EQ(diagnostics_.str(), "Unable to open file\n");
  }
  EXPECT_FALSE(std::filesystem::exists(params_.filename));
  EXPECT_FALSE(std::filesystem::exists(params_.datafile));
}

TEST_F(GenerationRunTest, UnwritableMapLeavesTheEarlierDataFileAlone) {
  writeFile(params_.datafile, "earlier\n");
  params_.filename = (dir_ / "no-such-folder" / "map.svg").string();
  EXPECT_EQ(failureOf(), Error::Kind::kCannotWrite);
  EXPECT_EQ(readFile(params_.datafile), "earlier\n");
}

TEST_F(GenerationRunTest, UnwritableDataFileChangesNoFile) {
  writeFile(params_.filename, "earlier map");
  // A folder at the data file's path makes that write fail, and the map that could have been
  // written must stay untouched too.
  std::filesystem::create_directory(params_.datafile);
  EXPECT_EQ(failureOf(), Error::Kind::kCannotWrite);
  EXPECT_EQ(readFile(params_.filename), "earlier map");
  EXPECT_TRUE(std::filesystem::is_directory(params_.datafile));
}

// A further output whose writer fails as `fail` says, after writing `bytes` bytes.
ExtraOutput failingOutput(const std::string& path, std::size_t bytes,
                          std::function<void(const FinishedSector&)> fail) {
  ExtraOutput extra;
  extra.path = path;
  extra.label = "--export";
  extra.stage = "writing an export";
  // bytes and fail are captured by value because the writer runs after this function has returned.
  extra.write = [bytes, fail](const FinishedSector& sector, OutputFile& out, const ProgressFn&) {
    // As a writer behind a C library does: its own failure, whatever the file threw.
    try {
      out.write(std::string(bytes, 'x'));
      out.finish();
    } catch (const Error&) {
      throw Error(Error::Kind::kCannotWrite, "write error", {out.path(), std::nullopt});
    }
    fail(sector);
  };
  return extra;
}

TEST_F(GenerationRunTest, FailuresOfFurtherOutputsLeaveEveryFileAsItWas) {
  writeFile(params_.filename, "earlier map");
  const std::string exported = (dir_ / "big.bin").string();
  const struct {
    std::size_t bytes;
    std::function<void(const FinishedSector&)> fail;
    std::string file;
    std::string message;
  } cases[] = {
      // Over the limit, whatever the writer makes of it.
      {300'000, [](const FinishedSector&) {}, exported, "would take more than the limit"},
      // A writer's own failure stands as it is.
      {10,
       [&exported](const FinishedSector&) {
         throw Error(Error::Kind::kCannotWrite, "cannot draw", {exported, std::nullopt});
       },
       exported, "cannot draw"},
  };
  // 300,000 bytes pass the limit of 200,000, and although the writer turns that into its own
  // "write error", the run has to report the limit. The 10 bytes of the second case fit, so there
  // the writer's exception comes through.
  for (const auto& c : cases) {
    RunRequest request;
    request.params = params_;
    request.maxOutputBytes = 200'000;
    request.extras.push_back(failingOutput(exported, c.bytes, c.fail));
    MersenneSource random(1);
    try {
      runGeneration(request, random, diagnostics_);
      ADD_FAILURE() << "the run did not fail: " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.file(), c.file) << e.what();
      EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(params_.filename), "earlier map");
    EXPECT_FALSE(std::filesystem::exists(params_.datafile));
    EXPECT_FALSE(std::filesystem::exists(exported));
  }
}

TEST_F(GenerationRunTest, MalformedInputEndsTheRunBeforeAnyFile) {
  const auto input = dir_ / "bad.dat";
  writeFile(input, "Name: S000\nCoordinates: (1, 2, 3)\nNumber of Stars: 1\n");
  EXPECT_EQ(failureOf(input.string()), Error::Kind::kMalformedInput);
  EXPECT_FALSE(std::filesystem::exists(params_.filename));
}

TEST_F(GenerationRunTest, ValuesTheFormWouldNotAllowAreRefusedBeforeAnyDraw) {
  // (1LL << 52) + 1 is the first whole number past 2^52, from where a double can no longer hold
  // halves. Lambdas without captures convert to the plain function pointers stored here.
  const struct {
    const char* what;
    void (*spoil)(MapParameters&);
  } cases[] = {
      {"width 0", [](MapParameters& p) { p.maxX = 0; }},
      {"height -3", [](MapParameters& p) { p.maxY = -3; }},
      {"no layers", [](MapParameters& p) { p.minZ = 1, p.maxZ = 0; }},
      {"width beyond exact drawing", [](MapParameters& p) { p.maxX = (1LL << 52) + 1; }},
      {"layers beyond exact drawing", [](MapParameters& p) { p.minZ = -(1LL << 52) - 1; }},
      {"negative density", [](MapParameters& p) { p.stellarDensity = -0.1; }},
      {"density not a number", [](MapParameters& p) { p.stellarDensity = std::nan(""); }},
      {"scale 0.2", [](MapParameters& p) { p.scale = 0.2; }},
      {"infinite scale", [](MapParameters& p) { p.scale = INFINITY; }},
  };
  for (const auto& c : cases) {
    MapParameters p = params_;
    c.spoil(p);
    // Constructed without numbers to hand out: the parameters have to be refused before the run
    // draws.
    testing::ScriptedRandom noDraws;
    try {
      runGeneration(p, "", noDraws, diagnostics_);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue) << c.what;
      EXPECT_TRUE(e.value().has_value()) << c.what;
    }
  }
  EXPECT_EQ(diagnostics_.str(), "");
  EXPECT_FALSE(std::filesystem::exists(params_.filename));
}

TEST_F(GenerationRunTest, SecondRunContinuesTheSystemCounter) {
  // The counter belongs to the class and keeps counting across tests, so the check is relative. If
  // it stood at 0, the runs would take 0 to 31 and 32 to 63, and the data file, overwritten by the
  // second run, would hold the system numbered 32.
  const auto before = StarSystem::constructedCount();
  run();
  run();
  EXPECT_EQ(StarSystem::constructedCount(), before + 64);
  EXPECT_NE(readFile(params_.datafile).find("Name: " + systemName(before + 32) + "\n"),
            std::string::npos);
}

}  // namespace
}  // namespace corv

namespace corv {
namespace {

TEST(GenerationRunKeep, TheKeptSectorIsTheOneWrittenWithItsOwnParameters) {
  testing::TempDir dir;
  RunRequest request;
  request.params.filename = dir.file("map.svg");
  request.params.datafile = dir.file("map.dat");
  request.keepSector = true;
  MersenneSource random(4);
  std::ostringstream diagnostics;
  RunResult result = runGeneration(request, random, diagnostics);
  ASSERT_TRUE(result.sector);
  EXPECT_EQ(result.sector->systems.size(), result.systemCount);
  EXPECT_EQ(result.sector->jumps.size(), result.jumpCount);
  EXPECT_EQ(sectorDataText(result.sector->systems, result.sector->jumps),
            testing::readFile(dir / "map.dat"));
  for (const StarSystem& system : result.sector->systems) {
    // The systems must point at the parameters kept beside them, not at those of the request, so
    // that the pointers last as long as the sector does.
    EXPECT_EQ(system.mParams, &result.sector->params);
  }
  request.keepSector = false;
  EXPECT_FALSE(runGeneration(request, random, diagnostics).sector);
}

}  // namespace
}  // namespace corv

namespace corv {
namespace {

TEST(GenerationRunFactions, ANewSectorGetsTheFactionsOfItsSeedAndALoadedOneIsRefusedThem) {
  testing::TempDir dir;
  RunRequest request;
  request.params.stellarDensity = 0.02;
  request.factionCount = 4;
  request.factionSeed = factionsSeed(9);
  std::ostringstream diagnostics;
  // Seeds a new source for each call and reads the request by reference, so repeated calls see
  // equal draws and also later changes to the request.
  const auto make = [&] {
    MersenneSource random(9);
    return readOrMakeSector(request, random, diagnostics);
  };
  const auto sector = make();
  const auto again = make();
  ASSERT_EQ(sector->factions.count(), 4u);
  EXPECT_EQ(sector->factions.systemCount(), sector->systems.size());
  EXPECT_EQ(sector->factions.membership(), again->factions.membership());
  EXPECT_EQ(sector->factions.faction(4), again->factions.faction(4));
  request.factionCount = 0;
  EXPECT_TRUE(make()->factions.empty());

  const std::string old = dir.write("old.dat", sectorDataText(sector->systems, sector->jumps));
  request.inDataName = old;
  request.factionCount = 2;
  testing::ScriptedRandom noDraws;
  EXPECT_THROW(readOrMakeSector(request, noDraws, diagnostics), Error);
  // With the file name still set, the refusal could come from the loaded sector instead of the
  // count, which is tried just outside both ends of its range.
  request.inDataName.clear();
  for (int count : {-1, kMaxGeneratedFactions + 1}) {
    request.factionCount = count;
    EXPECT_THROW(readOrMakeSector(request, noDraws, diagnostics), Error) << count;
  }
}

}  // namespace
}  // namespace corv
