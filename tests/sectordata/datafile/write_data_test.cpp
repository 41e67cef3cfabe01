/*
 * Pins down the text form of a sector byte by byte and checks that reading it back loses nothing.
 * sectorDataText turns systems and jumps into one string, which is compared with literals or
 * passed through loadText and written again. Generated sectors come from seeded random sources, so
 * a failing case can be repeated. The file tests share a fixture that gives them a directory of
 * their own and a datafile name inside it, and compare what writeDataFile leaves on disk with the
 * bytes expected there.
 */
#include "sectordata/datafile/write_data.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/error.h"
#include "sector_fixtures.h"
#include "stars/sector.h"

namespace corv {
namespace {

using testing::box;
using testing::countNoMatch;
using testing::loadText;
using testing::makeSystem;

// Binary mode keeps line ends as they are on disk, so comparisons are byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SectorDataText, FollowsTheTemplatesExactly) {
  const std::vector<StarSystem> systems = {
      makeSystem("S000", 3, 7, -2, {"M0", "K0III", "WD"}),
      makeSystem("S001", 12, 1, 0, {"G2"}),
      makeSystem("S002", 1, 20, 10, {"BD"}),
  };
  const std::vector<Jump> jumps = {{"S000", "S001"}, {"S001", "S002"}};
  EXPECT_EQ(sectorDataText(systems, jumps),
            "Name: S000\nCoordinates: (3,7,-2)\nNumber of Stars: 3\n"
            "Spectral Types: M0, K0III, WD\n\n"
            "Name: S001\nCoordinates: (12,1,0)\nNumber of Stars: 1\nSpectral Types: G2\n\n"
            "Name: S002\nCoordinates: (1,20,10)\nNumber of Stars: 1\nSpectral Types: BD\n\n"
            "Link: \"S000\" \"S001\"\nLink: \"S001\" \"S002\"\n\n");
  // The jump list is closed by an empty line even when it has no entries, so an empty sector is a
  // single line break.
  EXPECT_EQ(sectorDataText({}, {}), "\n");
}

TEST(SectorDataText, WritesTheStarCountAsHeld) {
  auto system = makeSystem("S000", 1, 1, 1, {"M0", "M1"});
  // The count now disagrees with the two stars in the list. The text must show 5 beside two
  // spectral types, which proves that it comes from nStars and not from the length of the list.
  system.nStars = 5;
  EXPECT_EQ(sectorDataText({system}, {}),
            "Name: S000\nCoordinates: (1,1,1)\nNumber of Stars: 5\nSpectral Types: M0, M1\n\n\n");
}

void expectSameSector(const std::vector<StarSystem>& a, const std::vector<StarSystem>& b) {
  // ASSERT_EQ leaves this function on a mismatch, which keeps the loop from indexing past the end
  // of b. The calling test carries on after it.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    // The integers are compared as one vector so that a failure prints the whole position and the
    // star count together.
    EXPECT_EQ((std::vector<std::int64_t>{a[i].x, a[i].y, a[i].z, a[i].nStars}),
              (std::vector<std::int64_t>{b[i].x, b[i].y, b[i].z, b[i].nStars}))
        << a[i].name;
    EXPECT_EQ(a[i].mapPos, b[i].mapPos) << a[i].name;
    EXPECT_EQ(a[i].stars, b[i].stars) << a[i].name;
  }
}

// Write, read, write: the same bytes, the same records, and "No Match" once, for the closing
// empty line.
TEST(SectorDataText, RoundTripsGeneratedSectors) {
  struct Case {
    const char* what;
    MapParameters params;
  };
  // The last argument runs from 0.0, which yields no systems, up to 4.0, which puts several
  // systems into one cell.
  const std::vector<Case> cases = {
      {"empty sector", box(20, 20, -9, 10, 0.0)},         {"one system", box(1, 1, 0, 0, 1.0)},
      {"negative z only", box(5, 5, -30, -20, 0.05)},     {"crowded cells", box(3, 3, 0, 1, 4.0)},
      {"hundreds of systems", box(40, 40, -9, 10, 0.01)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      MersenneSource random(seed);
      std::ostringstream ignored;
      auto systems = createSystems(c.params, random, ignored);
      auto jumps = findJumps(systems);
      const std::string written = sectorDataText(systems, jumps);

      const auto loaded = loadText(written, seed);
      expectSameSector(loaded.systems, systems);
      EXPECT_EQ(loaded.jumps, jumps);
      // The count stays at one even for hundreds of systems, so the empty line after each system
      // must be taken as part of its record.
      EXPECT_EQ(countNoMatch(loaded.diagnostics), 1);
      EXPECT_EQ(loaded.warning, "");
      EXPECT_EQ(sectorDataText(loaded.systems, loaded.jumps), written);
    }
  }
}

TEST(SectorDataText, RoundTripsEveryKindOfStar) {
  // The third name ends in two blanks, which must survive both the unquoted Name line and the
  // quoted Link line, or the jump would no longer match its system.
  const std::vector<StarSystem> systems = {
      makeSystem("S000", 1, 1, -5, {"O5", "B9", "A0", "F3", "G2", "K7", "M9", "BD", "WD", "NS"}),
      makeSystem("S001", 1, 1, 0, {"BH", "K0III", "G0I", "M9III", "F0I"}),
      makeSystem("Far Away  ", 900000, 1, -123456789, {"M0"}),
  };
  const std::vector<Jump> jumps = {{"S000", "S001"}, {"S001", "Far Away  "}};
  const std::string written = sectorDataText(systems, jumps);
  const auto loaded = loadText(written);
  expectSameSector(loaded.systems, systems);
  EXPECT_EQ(loaded.jumps, jumps);
  EXPECT_EQ(sectorDataText(loaded.systems, loaded.jumps), written);
}

class WriteDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes that run at the same time out of each
    // other's directory.
    dir_ = std::filesystem::temp_directory_path() /
           fmt::format("corv-write-{}-{}", ::getpid(),
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    params_.datafile = (dir_ / "sector.dat").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  MapParameters params_;
};

// A run may read and write the same file name: the file is read completely first, and a file
// this program wrote comes out unchanged.
TEST_F(WriteDataFile, ReadingAndRewritingTheSameFileKeepsItsBytes) {
  MersenneSource random(11);
  std::ostringstream diagnostics;
  auto systems = createSystems(params_, random, diagnostics);
  writeDataFile(params_, systems, findJumps(systems));
  // Taken before the file is read and rewritten, since the second write replaces these bytes under
  // the same name.
  const std::string first = readFile(params_.datafile);

  std::vector<StarSystem> loaded;
  std::vector<Jump> jumps;
  loadData(params_.datafile, params_, random, diagnostics, loaded, jumps);
  writeDataFile(params_, loaded, jumps);

  EXPECT_EQ(readFile(params_.datafile), first);
  EXPECT_EQ(first, sectorDataText(systems, findJumps(systems)));
  // A default directory_iterator is the end, so this counts entries: sector.dat must be alone,
  // with no temporary file left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(WriteDataFile, AFailedWriteLeavesTheEarlierFile) {
  // The unnamed stream is closed at the end of this statement, so the content is on disk before
  // the failing write starts.
  std::ofstream(params_.datafile) << "earlier\n";
  MapParameters unwritable = params_;
  // The parent directory does not exist, so the write must throw instead of creating it.
  unwritable.datafile = (dir_ / "no-such-dir" / "sector.dat").string();
  EXPECT_THROW(writeDataFile(unwritable, {}, {}), Error);
  EXPECT_EQ(readFile(params_.datafile), "earlier\n");
}

}  // namespace
}  // namespace corv
