/*
 * Checks the texts that tell the user how a run or an export ended. A finished run is described by
 * its count of systems, the seed if there is one, the full paths written and then a warning. A
 * failure is described by the file and line it concerns, the message and the offending text, as
 * far as they are given. describeOutcome joins the two: whether the files were written decides how
 * the text begins, and the failure decides how it ends and whether it counts as an error.
 */
#include "shell/run/run_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "common/error.h"

namespace corv {
namespace {

// Counts UTF-8 characters by leaving out continuation bytes, whose top two bits are 10. "é" is the
// bytes C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, so the result is 1.
std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The test for fitting that shortenMiddle takes, here a plain count of characters. The limit is
// captured by value because the function returned outlives this call.
std::function<bool(std::string_view)> atMost(std::size_t limit) {
  return [limit](std::string_view text) { return characters(text) <= limit; };
}

TEST(DescribeRun, NamesTheSystemsAndTheFullPathsOfTheFilesWritten) {
  MapParameters params;
  params.filename = "sampleMap.svg";
  params.datafile = "/maps/old/../sector.dat";
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(describeRun({.systemCount = 32}, params),
            "32 systems drawn; wrote\n" + cwd + "/sampleMap.svg\n/maps/sector.dat");
  // The function given is applied to each path after it was made full, so the brackets enclose the
  // working directory too.
  EXPECT_EQ(describeRun({.systemCount = 1}, params,
                        [](const std::string& path) { return "[" + path + "]"; }),
            "1 system drawn; wrote\n[" + cwd + "/sampleMap.svg]\n[/maps/sector.dat]");
}

TEST(DescribeRun, GivesTheSeedOfANewSector) {
  MapParameters params;
  params.filename = "/m.svg";
  params.datafile = "/m.dat";
  EXPECT_EQ(describeRun({.systemCount = 32}, params, {}, 42),
            "32 systems drawn, seed 42; wrote\n/m.svg\n/m.dat");
  // The largest seed must print as an unsigned number; read as signed it would come out as -1.
  EXPECT_EQ(describeRun({.systemCount = 1}, params, {}, UINT64_MAX),
            "1 system drawn, seed 18446744073709551615; wrote\n/m.svg\n/m.dat");
}

TEST(DescribeRun, EndsWithTheWarningOfLoadedSystemsOutsideTheMap) {
  MapParameters params;
  params.filename = "/m.svg";
  params.datafile = "/m.dat";
  RunResult outside{.systemCount = 9, .outsideCount = 3};
  // The warning is appended as it stands; the outsideCount of 3 adds no words of its own.
  outside.outsideWarning = "3 of the 9 loaded systems lie outside the 20 x 20 map";
  EXPECT_EQ(describeRun(outside, params),
            "9 systems drawn; wrote\n/m.svg\n/m.dat\n3 of the 9 loaded systems lie outside the "
            "20 x 20 map");
}

TEST(DescribeRun, GivesTheWarningOfAFileThatMayBeCutShort) {
  MapParameters params;
  params.filename = "/m.svg";
  params.datafile = "/m.dat";
  RunResult cut{.systemCount = 2};
  cut.inputWarning = "in.dat:9: the last line has no line end";
  EXPECT_EQ(describeRun(cut, params),
            "2 systems drawn; wrote\n/m.svg\n/m.dat\nin.dat:9: the last line has no line end");
}

TEST(DescribeRun, GivesTheWarningOfANameListThatRanOut) {
  MapParameters params;
  params.filename = "/m.svg";
  params.datafile = "/m.dat";
  RunResult named{.systemCount = 40};
  named.namesWarning = "names.txt ran out after 30 names; 10 systems have generated names";
  EXPECT_EQ(describeRun(named, params, {}, 7),
            "40 systems drawn, seed 7; wrote\n/m.svg\n/m.dat\nnames.txt ran out after 30 names; 10 "
            "systems have generated names");
}

TEST(FullPath, TakesNamesRelativeToTheWorkingDirectoryBlanksIncluded) {
  const std::string cwd = std::filesystem::current_path().string();
  // A single blank is a file name like others: it is neither trimmed nor taken as empty.
  EXPECT_EQ(fullPath(" "), cwd + "/ ");
  EXPECT_EQ(fullPath("./maps/a.svg"), cwd + "/maps/a.svg");
  EXPECT_EQ(fullPath("/a/b/../c.dat"), "/a/c.dat");
}

// The ellipsis counts towards the limit, and an odd character left over goes to the front. For a
// limit of 10, 9 characters remain, 5 in front and 4 behind: "/home" and ".svg". For 11 they are 5
// and 5, which brings back the "p".
TEST(ShortenMiddle, KeepsBothEndsAndCutsOnlyBetweenCharacters) {
  EXPECT_EQ(shortenMiddle("/home/ann/sampleMap.svg", atMost(23)), "/home/ann/sampleMap.svg");
  EXPECT_EQ(shortenMiddle("/home/ann/sampleMap.svg", atMost(10)), "/home….svg");
  EXPECT_EQ(shortenMiddle("/home/ann/sampleMap.svg", atMost(11)), "/home…p.svg");
  EXPECT_EQ(shortenMiddle("/carte/été/éèêë.svg", atMost(8)), "/car…svg");
  EXPECT_EQ(shortenMiddle("/carte/été/éèêë.svg", atMost(13)), "/carte…êë.svg");
  // Eight characters in sixteen bytes: of the 3 that remain beside the ellipsis, 2 stay in front
  // and 1 behind, and no two-byte character is split.
  EXPECT_EQ(shortenMiddle("éèêëéèêë", atMost(4)), "éè…ë");
  // Nothing fits a limit of 0, yet the ellipsis is still returned, so the result can exceed the
  // limit.
  EXPECT_EQ(shortenMiddle("/home/ann/sampleMap.svg", atMost(0)), "…");
}

TEST(DescribeFailure, QuotesTheFileSoThatBlanksShow) {
  const Error cannotOpen(Error::Kind::kCannotOpenInput, "cannot open the input data file",
                         {" ", {}});
  EXPECT_EQ(describeFailure(cannotOpen), "\" \": cannot open the input data file");
  const Error malformed(Error::Kind::kMalformedInput, "bad line", {"in.dat", 7}, "Name");
  EXPECT_EQ(describeFailure(malformed), "\"in.dat\":7: bad line: \"Name\"");
  // Without a file name the text starts with the message, with no empty quotes before it.
  const Error noFile(Error::Kind::kInvalidValue, "Map Width (x) is not a number", {}, "abc");
  EXPECT_EQ(describeFailure(noFile), "Map Width (x) is not a number: \"abc\"");
  EXPECT_EQ(describeFailure(std::runtime_error("out of memory")), "out of memory");
}

TEST(DescribeOutcome, TellsWhetherTheFilesWereWrittenWhenARunStopped) {
  MapParameters params;
  params.filename = "/m.svg";
  params.datafile = "/m.dat";
  const auto malformed =
      std::make_exception_ptr(Error(Error::Kind::kMalformedInput, "bad", {"x", 3}));
  const auto cancelled =
      std::make_exception_ptr(Error(Error::Kind::kCancelled, "the run was cancelled"));
  // An int is neither an Error nor a std::exception, so there is no message to take from it and a
  // fixed text must stand in.
  const auto unknown = std::make_exception_ptr(42);
  const auto shorter = [](const std::string& path) { return "[" + path + "]"; };
  // The count is filled in for all the cases, yet the texts mention it only where filesWritten is
  // true.
  WindowRunOutput out;
  out.result.systemCount = 32;
  struct Case {
    bool filesWritten;
    std::exception_ptr failure;
    std::string text;
    bool isError;
  };
  const Case cases[] = {
      {true, nullptr, "32 systems drawn; wrote\n[/m.svg]\n[/m.dat]", false},
      {false, malformed, "\"x\":3: bad", true},
      {false, cancelled, "Run cancelled; no file was changed", false},
      {false, unknown, "unknown failure", true},
      {true, cancelled,
       "32 systems drawn; wrote\n[/m.svg]\n[/m.dat]\nshowing the map was cancelled", false},
      {true, malformed,
       "32 systems drawn; wrote\n[/m.svg]\n[/m.dat]\nbut the map cannot be shown: \"x\":3: bad",
       true},
  };
  // Cancelling is not an error in either state of the files, whereas another failure is one even
  // after the files were written.
  for (const Case& c : cases) {
    out.filesWritten = c.filesWritten;
    const RunStatus status = describeOutcome(out, params, c.failure, shorter);
    EXPECT_EQ(status.text, c.text);
    EXPECT_EQ(status.isError, c.isError) << c.text;
  }
  // A new sector's seed is given once the files are written.
  out.seed = 7;
  out.filesWritten = true;
  EXPECT_EQ(describeOutcome(out, params, nullptr, shorter).text,
            "32 systems drawn, seed 7; wrote\n[/m.svg]\n[/m.dat]");
  EXPECT_EQ(describeOutcome(out, params, cancelled, shorter).text,
            "32 systems drawn, seed 7; wrote\n[/m.svg]\n[/m.dat]\nshowing the map was cancelled");
}

TEST(DescribeExport, NamesTheFileWrittenOrWhyNone) {
  // The brackets show where the shortener is used: on the path of a successful export, but not on
  // the path quoted in an error.
  const auto shorter = [](const std::string& path) { return "[" + path + "]"; };
  const struct {
    std::exception_ptr failure;
    std::string text;
    bool isError;
  } cases[] = {
      {nullptr, "exported the map to [/maps/m.png]", false},
      {std::make_exception_ptr(Error(Error::Kind::kCancelled, "the run was cancelled")),
       "Export cancelled: nothing was written", false},
      {std::make_exception_ptr(
           Error(Error::Kind::kCannotWrite, "cannot write", {"/maps/m.png", {}})),
       "\"/maps/m.png\": cannot write", true},
      {std::make_exception_ptr(42), "the export failed", true},
  };
  for (const auto& c : cases) {
    const RunStatus status = describeExport("/maps/m.png", c.failure, shorter);
    EXPECT_EQ(status.text, c.text);
    EXPECT_EQ(status.isError, c.isError) << c.text;
  }
}

}  // namespace
}  // namespace corv
