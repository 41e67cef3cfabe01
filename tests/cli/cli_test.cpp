// The command-line tool, run as its own process.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/process.h"

namespace corv {
namespace {

using testing::ProcessResult;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

const auto cli = testing::runCli;

// Matches may overlap, since each search resumes one character after the last hit: "aa" is found
// twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

TEST(Cli, DefaultsWriteBothFilesOf32SystemsAndReportTheSeed) {
  TempDir dir;
  const ProcessResult r = cli({}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("there are 32 systems on the map\n")) << r.out;
  EXPECT_TRUE(r.err.starts_with("seed: ")) << r.err;
  const std::string data = readFile(dir / "sampleMap.dat");
  // The names count from zero, so 32 systems run from S000 to S031.
  EXPECT_EQ(countOf(data, "Name: "), 32u);
  // Each process starts its own counter.
  EXPECT_TRUE(data.starts_with("Name: S000\n"));
  EXPECT_NE(data.find("Name: S031\n"), std::string::npos);
  EXPECT_TRUE(readFile(dir / "sampleMap.svg").ends_with("</svg>"));
}

TEST(Cli, OnlyANewSectorReportsItsSeedAndQuietReportsNothing) {
  TempDir dir;
  // Writes the two input files that the --load cases below read, one in each format. Those cases
  // write under the default names, so a.dat and a.json stay as they are for the whole loop.
  ASSERT_EQ(cli({"--seed", "1", "--quiet", "--data", "a.dat", "--export", "a.json"}, dir).status,
            0);
  const struct {
    std::vector<std::string> args;
    bool seedReported;
  } cases[] = {
      {{}, true},
      {{"--quiet"}, false},
      {{"--load", "a.dat"}, false},
      {{"--load", "a.json", "--quiet"}, false},
  };
  for (const auto& c : cases) {
    const ProcessResult r = cli(c.args, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.starts_with("seed: "), c.seedReported) << r.err;
    EXPECT_EQ(countOf(r.err, "seed"), c.seedReported ? 1u : 0u) << r.err;
    // Only the last argument is looked at, so a case must end with --quiet to get this stricter
    // check. The test for empty comes first because back() on an empty vector is undefined.
    if (!c.args.empty() && c.args.back() == "--quiet") {
      EXPECT_EQ(r.err, "");
    }
  }
}

// The manual page is made from --help: each option's line reads as the option, its value and
// the description, with nothing in between and at least two blanks before the description,
// which is how help2man tells them apart.
TEST(Cli, HelpGivesEachOptionItsValueThenItsDescription) {
  TempDir dir;
  const ProcessResult r = cli({"--help"}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.out.find("Needs:") != std::string::npos) << r.out;
  EXPECT_FALSE(r.out.find("Excludes:") != std::string::npos) << r.out;
  const std::pair<std::string, std::string> lines[] = {
      {"--range R", "with --route: a ship's range R in cells"},
      {"--fewest-jumps", "with --route: the fewest jumps"},
      {"--route-format TEXT:{text,json}=text", "with --route: text or json"},
      {"--names-from TEXT", "name a new sector's systems from this UTF-8 file"},
      {"--route FROM TO", "print the route between"},
      {"--max-output-size TEXT=8GiB", "largest total size"},
      {"--quiet", "nothing but errors and warnings"},
  };
  for (const auto& [option, description] : lines) {
    // The option is matched literally: the inner replacement puts a backslash before each special
    // character, so {text,json} becomes \{text,json\}. The description goes in unescaped and must
    // hold no such characters. It may follow on the same line after two or more blanks, or on an
    // indented line of its own.
    const std::regex line("\\n +" + std::regex_replace(option, std::regex(R"([.+{}])"), "\\$&") +
                          "(  +|\\n +)" + description);
    EXPECT_TRUE(std::regex_search(r.out, line)) << option << "\n" << r.out;
  }
}

TEST(Cli, SeedReproducesFilesAndOutputByteForByte) {
  // Two folders, so that the second run neither finds nor overwrites the files of the first.
  TempDir one, two;
  const std::vector<std::string> args = {"--seed", "99", "--width", "30", "--density", "0.02"};
  const ProcessResult a = cli(args, one);
  const ProcessResult b = cli(args, two);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(readFile(one / "sampleMap.svg"), readFile(two / "sampleMap.svg"));
  EXPECT_EQ(readFile(one / "sampleMap.dat"), readFile(two / "sampleMap.dat"));
}

TEST(Cli, LoadingAWrittenDataFileReproducesBothFiles) {
  TempDir dir;
  // Both runs get the same sizes, which leaves the systems as the only thing that could make the
  // maps differ.
  const std::vector<std::string> sizes = {"--width", "25",  "--height",  "15",  "--thickness", "7",
                                          "--scale", "1.5", "--density", "0.03"};
  auto first = sizes;
  first.insert(first.end(), {"--seed", "3", "--map", "a.svg", "--data", "a.dat"});
  ASSERT_EQ(cli(first, dir).status, 0);
  auto again = sizes;
  // The seed differs from the first run's on purpose: equal files then show that the systems came
  // from a.dat and not from the generator.
  again.insert(again.end(),
               {"--seed", "4", "--load", "a.dat", "--map", "b.svg", "--data", "b.dat"});
  const ProcessResult r = cli(again, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // The one line skipped is the file's closing empty line, its last.
  const std::string lastLine = std::to_string(countOf(readFile(dir / "a.dat"), "\n"));
  EXPECT_TRUE(r.out.starts_with("No Match (line " + lastLine + ")\n")) << r.out;
  EXPECT_EQ(readFile(dir / "b.svg"), readFile(dir / "a.svg"));
  EXPECT_EQ(readFile(dir / "b.dat"), readFile(dir / "a.dat"));
}

TEST(Cli, MissingInputFileExitsWithStatus1AndWritesNothing) {
  TempDir dir;
  const ProcessResult r = cli({"--load", "missing.dat"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Unable to open file\n");
  EXPECT_NE(r.err.find("missing.dat"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Cli, UnwritableMapExitsWithStatus3AndKeepsTheEarlierDataFile) {
  TempDir dir;
  writeFile(dir / "sampleMap.dat", "earlier\n");
  // Only the map's folder is missing and the data file could be written, so this fails if the data
  // file is replaced before the map is known to be writable.
  const ProcessResult r = cli({"--seed", "1", "--map", "missing-folder/map.svg"}, dir);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("missing-folder/map.svg"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(dir / "sampleMap.dat"), "earlier\n");
}

TEST(Cli, MalformedDataFileExitsWithStatus3NamingTheLine) {
  TempDir dir;
  writeFile(dir / "bad.dat",
            "Name: S000\nCoordinates: (1,2,3)\nNumber of Stars: 1\nSpectral Types: M0\n\n"
            "Name: S001\nCoordinates: (1 ,2,3)\nNumber of Stars: 1\nSpectral Types: M0\n\n");
  const ProcessResult r = cli({"--load", "bad.dat"}, dir);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("bad.dat:7"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "sampleMap.svg"));
}

TEST(Cli, BadOptionsAndValuesExitWithStatus2BeforeAnyFile) {
  // Some of these are well-formed numbers that are still refused, such as a scale of 0.2 or a
  // density of 1e9. The nan case matters because every ordering comparison with it is false, so a
  // plain check for values below zero would let it through.
  const std::vector<std::vector<std::string>> cases = {
      {"--width", "0"},     {"--height", "-1"},   {"--thickness", "0"}, {"--density", "-0.5"},
      {"--density", "nan"}, {"--scale", "0.2"},   {"--png-width", "0"}, {"--width", "wide"},
      {"--no-such-option"}, {"--density", "1e9"},
  };
  for (const auto& args : cases) {
    // A new folder for each case, so a file left behind is blamed on the arguments that wrote it.
    TempDir dir;
    const ProcessResult r = cli(args, dir);
    EXPECT_EQ(r.status, 2) << args[0] << ": " << r.err;
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << args[0];
  }
}

TEST(Cli, LostDiagnosticLinesAreAFailure) {
  TempDir dir;
  // The shell is there for the redirection. On Linux every write to /dev/full fails as if the disk
  // were full, and with buffered output that may show only at the flush.
  const ProcessResult r = testing::runProcess(
      "/bin/sh", {"-c", std::string(CORV_CLI_PATH) + " --seed 1 > /dev/full"}, dir.path());
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
}

TEST(Cli, PngQuietAndNoZ) {
  TempDir dir;
  const ProcessResult r =
      cli({"--seed", "8", "--quiet", "--no-z", "--png", "map.png", "--png-width", "300"}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // The hex escape ends at the P, which is not a hex digit, so this is the byte 0x89 followed by
  // the letters PNG.
  EXPECT_TRUE(readFile(dir / "map.png").starts_with("\x89PNG"));
  EXPECT_EQ(readFile(dir / "sampleMap.svg").find("fill=\"white\">+"), std::string::npos);
}

}  // namespace
}  // namespace corv
