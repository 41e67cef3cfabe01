// The tool's limits: the size limit on what a run writes, and the sizes typed for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/earlier_files.h"
#include "support/process.h"

namespace corv {
namespace {

using testing::contains;
using testing::EarlierFiles;
using testing::ProcessResult;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

const auto cli = testing::runCli;

// The width of a PNG picture, from its header.
std::uint32_t pngWidth(const std::string& png) {
  if (png.size() < 24) return 0;
  std::uint32_t width = 0;
  for (std::size_t i = 16; i < 20; ++i)
    width = width << 8 | static_cast<unsigned char>(png[i]);
  return width;
}

TEST(CliLimits, SizesAreReadInDecimalAndOnlyWhatIsASizeIsTaken) {
  const struct {
    std::string typed;
    int status;
    std::string message;  // "" for a run that succeeds
  } cases[] = {
      {"-1", 2, "--max-output-size: not a size"},
      {"18446744073709551616", 2, "--max-output-size: not a size"},
      {"17179869184GiB", 2, "--max-output-size: not a size"},  // 2^64 bytes
      {"0", 2, "--max-output-size: not a size"},
      {"0x10", 2, "--max-output-size: not a size"},
      {"1.5GiB", 2, "--max-output-size: not a size"},
      {"1e9", 2, "--max-output-size: not a size"},
      {"8 GiB", 2, "--max-output-size: not a size"},
      {"8XB", 2, "--max-output-size: not a size"},
      {"", 2, "--max-output-size: not a size"},
      {"010", 2, "more than the limit of 10 bytes"},
      {"97kB", 2, "more than the limit of 94.7 KiB"},  // kB are 1000 bytes
      {"97KiB", 2, "more than the limit of 97.0 KiB"},
      {"18446744073709551615", 0, ""},
      {"1m", 0, ""},
      {"8GiB", 0, ""},
  };
  for (const auto& c : cases) {
    EarlierFiles earlier;
    const ProcessResult r =
        cli({"--seed", "1", "--quiet", "--max-output-size", c.typed}, earlier.dir);
    EXPECT_EQ(r.status, c.status) << c.typed << ": " << r.err;
    if (c.status == 0) continue;
    EXPECT_TRUE(contains(r.err, c.message)) << c.typed << ": " << r.err;
    earlier.expectUnchanged(c.typed);
  }
}

TEST(CliLimits, TheLimitCountsEveryFileOfTheRun) {
  // The map and the data file of these runs take about 45 kB, the estimate 100 kB; a picture
  // of the map about 230 kB, so it goes over 200 kB, and its PDF about 15 kB, so the fifth
  // goes over 110 kB.
  TempDir names;
  std::string longNames;
  for (int i = 0; i < 8; ++i) {
    longNames += "Name: " + std::string(150'000, 'N') + std::to_string(i) + "\nCoordinates: (" +
                 std::to_string(i + 1) + ",2,3)\nNumber of Stars: 1\nSpectral Types: M0\n\n";
  }
  const struct {
    std::vector<std::string> args;
    std::string file;  // the file that went over the limit
    std::string limit = "200kB";
    std::string shown = "195.3 KiB";
  } cases[] = {
      {{"--png", "p.png"}, "p.png"},
      {{"--export", "p.png"}, "p.png"},
      {{"--export", "a.pdf", "--export", "b.pdf", "--export", "c.pdf", "--export", "d.pdf",
        "--export", "e.pdf"},
       "e.pdf",
       "110kB",
       "107.4 KiB"},
      {{"--load", "long.dat"}, "sampleMap.svg"},  // names longer than any estimate
  };
  for (const auto& c : cases) {
    EarlierFiles earlier;
    writeFile(earlier.dir / "long.dat", longNames);
    auto args = c.args;
    args.insert(args.end(), {"--seed", "1", "--quiet", "--max-output-size", c.limit});
    const ProcessResult r = cli(args, earlier.dir);
    EXPECT_EQ(r.status, 2) << c.file << ": " << r.err;
    EXPECT_TRUE(contains(r.err, c.file +
                                    ": the files of this run would take more than the limit of " +
                                    c.shown + " (raise it with --max-output-size)"))
        << r.err;
    std::filesystem::remove(earlier.dir / "long.dat");
    earlier.expectUnchanged(c.file);
  }
  // Under a limit that holds them all, the same runs write every file.
  TempDir dir;
  const ProcessResult r = cli(
      {"--seed", "1", "--quiet", "--png", "p.png", "--export", "s.pdf", "--max-output-size", "1MB"},
      dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.fileNames(),
            (std::vector<std::string>{"p.png", "s.pdf", "sampleMap.dat", "sampleMap.svg"}));
}

TEST(CliLimits, PictureWidthAndThicknessAreDecimalAndBounded) {
  TempDir dir;
  for (const auto& [typed, width] : {std::pair{"010", 10u}, std::pair{"32", 32u}}) {
    const ProcessResult r =
        cli({"--seed", "1", "--quiet", "--png", "p.png", "--png-width", typed}, dir);
    EXPECT_EQ(r.status, 0) << typed << ": " << r.err;
    EXPECT_EQ(pngWidth(readFile(dir / "p.png")), width) << typed;
  }
  const struct {
    std::vector<std::string> args;
    std::string message;
  } refused[] = {
      {{"--png-width", "0x10"}, "--png-width: not a whole number from 1 to 32767"},
      {{"--png-width", "1e3"}, "--png-width: not a whole number from 1 to 32767"},
      {{"--png-width", "32768"}, "--png-width: not a whole number from 1 to 32767"},
      {{"--png-width", "-5"}, "--png-width: not a whole number from 1 to 32767"},
      {{"--thickness", "4503599627370497"}, "the map thickness must be at most 4503599627370496"},
  };
  for (const auto& c : refused) {
    EarlierFiles earlier;
    auto args = c.args;
    args.insert(args.end(), {"--seed", "1", "--png", "p.png"});
    const ProcessResult r = cli(args, earlier.dir);
    EXPECT_EQ(r.status, 2) << c.args[1] << ": " << r.err;
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    earlier.expectUnchanged(c.args[1]);
  }
  // The largest thickness the README allows is taken.
  const ProcessResult r =
      cli({"--seed", "1", "--quiet", "--thickness", "4503599627370496", "--density", "0"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace corv
