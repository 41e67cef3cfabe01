// --paper and --pages, the printed poster's options, through the tool.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/process.h"

namespace corv {
namespace {

using testing::ProcessResult;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;
const auto cli = testing::runCli;

// Each row is a command line that must fail with status 2 and leave the directory's files as they
// were, whether the fault is a missing companion option or a bad value.
TEST(CliPoster, RefusedOptionsStopTheRunBeforeAnyFileIsWritten) {
  const struct {
    std::vector<std::string> args;
    // Matched as a substring of standard error, so a row may give just the telling part, such as
    // the rejected value in its quotes.
    std::string message;
  } cases[] = {
      {{"--paper", "a4"}, "--paper: print a PDF export as a poster: add --export FILE.pdf"},
      {{"--paper", "a4", "--pages", "2x2", "--export", "s.json"}, "--paper and --pages"},
      {{"--paper", "a5", "--export", "m.pdf"}, "--paper: not a paper size: a4, letter or a3"},
      {{"--pages", "2x2", "--export", "m.pdf"}, "--pages: needs --paper"},
      {{"--paper", "a4", "--export", "m.pdf", "--pages", "0x2"}, "\"0x2\""},
      {{"--paper", "a4", "--export", "m.pdf", "--pages", "51x50"}, "\"51x50\""},
      {{"--paper", "a4", "--export", "m.pdf", "--pages", "two"}, "\"two\""},
      {{"--paper", "a4", "--export", "m.pdf", "--pages", "3"}, "from 1 to 50"},
  };
  for (const auto& c : cases) {
    // A fresh directory for each row keeps files left by one run from affecting the checks of the
    // next.
    TempDir dir;
    // Planted before the run because an overwrite shows only as changed content; an existence
    // check would miss it.
    writeFile(dir / "sampleMap.svg", "earlier map\n");
    auto args = c.args;
    args.insert(args.end(), {"--seed", "3", "--quiet"});
    const ProcessResult r = cli(args, dir);
    EXPECT_EQ(r.status, 2) << c.message << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(readFile(dir / "sampleMap.svg"), "earlier map\n") << c.message;
    EXPECT_FALSE(std::filesystem::exists(dir / "m.pdf")) << c.message;
    EXPECT_FALSE(std::filesystem::exists(dir / "sampleMap.dat")) << c.message;
  }
}

TEST(CliPoster, PaperTurnsEveryPdfExportIntoAPosterAndLeavesTheOthers) {
  TempDir dir;
  // The baseline without --paper, compared byte for byte with a later run at the end.
  const ProcessResult plain = cli({"--seed", "3", "--quiet", "--export", "one.pdf"}, dir);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const ProcessResult r =
      cli({"--seed", "3", "--quiet", "--export", "poster.pdf", "--export", "s.json", "--paper",
           "A3", "--pages", "2x1", "--map", "b.svg", "--data", "b.dat"},
          dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string poster = readFile(dir / "poster.pdf");
  // 2x1 makes two pages, so the PDF's page tree must count 2.
  EXPECT_NE(poster.find("/Count 2"), std::string::npos);
  // Two pages side by side hold a square map larger upright.
  EXPECT_NE(poster.find("/MediaBox [0 0 842 1191]"), std::string::npos);
  // The JSON export shares the command line with --paper and must still come out as JSON.
  EXPECT_TRUE(readFile(dir / "s.json").starts_with("{\"format\""));
  // The same run without --paper writes the one-page map it always has.
  const ProcessResult again = cli({"--seed", "3", "--quiet", "--export", "two.pdf"}, dir);
  ASSERT_EQ(again.status, 0) << again.err;
  // Equality holds only while the same seed gives identical bytes, so a PDF that recorded its file
  // name or creation time would fail here.
  EXPECT_EQ(readFile(dir / "two.pdf"), readFile(dir / "one.pdf"));
  // Shows that the poster's page count above comes from --paper and is not in every PDF.
  EXPECT_EQ(readFile(dir / "one.pdf").find("/Count 2"), std::string::npos);
}

}  // namespace
}  // namespace corv
