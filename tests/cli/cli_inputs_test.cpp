// Input files a user may hand the tool by mistake or spoil by hand, end to end: each is refused
// with status 3 before a byte is written (even over itself), or loads with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/process.h"

namespace corv {
namespace {

using testing::contains;
using testing::ProcessResult;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

const auto cli = testing::runCli;

std::string utf16le(const std::string& ascii) {
  std::string wide = "\xFF\xFE";
  for (const char c : ascii)
    wide += std::string{c, '\0'};
  return wide;
}

// A data file, its JSON export and its map, as the tool wrote them.
struct WrittenSector {
  TempDir dir;
  std::string data;
  std::string json;
  std::string map;
  WrittenSector() {
    const ProcessResult r =
        cli({"--seed", "8", "--density", "0.05", "--quiet", "--export", "s.json"}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    data = readFile(dir / "sampleMap.dat");
    json = readFile(dir / "s.json");
    map = readFile(dir / "sampleMap.svg");
  }
};

TEST(CliInputs, UnreadableInputsExitWith3AndWriteNothing) {
  const WrittenSector written;
  const std::string firstBlock = written.data.substr(0, written.data.find("\n\n") + 2);
  const std::string rest = written.data.substr(firstBlock.size());
  struct Case {
    const char* what;
    std::string input;
    std::string inError;
  };
  const std::vector<Case> cases = {
      {"a data file saved as UTF-16", utf16le(written.data),
       "in.dat:1: the file is saved as UTF-16"},
      {"a JSON export saved as UTF-16", utf16le(written.json),
       "in.dat:1: the file is saved as UTF-16"},
      {"the map", written.map, "in.dat:1: not a sector data file"},
      {"a note", "\nTODO: add the systems\n", "in.dat:2: not a sector data file"},
      {"a name line with a blank before it", " " + written.data,
       "in.dat:2: a line of a system block"},
      {"a misspelt name line", "Nmae" + written.data.substr(4),
       "in.dat:2: a line of a system block"},
      {"a link line in lower case", firstBlock + "link: \"S000\" \"S000\"\n" + rest,
       "in.dat:6: not a link line"},
      {"a name holding \" \" from JSON",
       [&] {
         std::string json = written.json;
         json.replace(json.find("\"S000\""), 6, R"("S\" \"0")");
         return json;
       }(),
       "in.dat:2: systems[0].name holds \" \""},
      {"a lone surrogate escape in JSON",
       [&] {
         std::string json = written.json;
         json.replace(json.find("\"S000\""), 6, R"("S\udc00")");
         return json;
       }(),
       "in.dat:2: not valid JSON: systems[0].name holds an unpaired surrogate escape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeFile(dir / "in.dat", c.input);
    writeFile(dir / "sampleMap.svg", "earlier map\n");
    // Written over itself, as "Generate Map" with the same input and output name does.
    ProcessResult r = cli({"--load", "in.dat", "--data", "in.dat"}, dir);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_TRUE(contains(r.err, "corvantis-cli: " + c.inError)) << r.err;
    EXPECT_FALSE(contains(r.out, "systems on the map")) << r.out;
    EXPECT_EQ(readFile(dir / "in.dat"), c.input);
    EXPECT_EQ(readFile(dir / "sampleMap.svg"), "earlier map\n");
    EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"in.dat", "sampleMap.svg"}));
  }
}

TEST(CliInputs, ByteOrderMarksEmptySectorsAndCutFilesLoad) {
  const WrittenSector written;
  const auto loads = [](const std::string& input, const std::vector<std::string>& more = {}) {
    TempDir dir;
    writeFile(dir / "in.dat", input);
    std::vector<std::string> args = {"--seed", "8", "--density", "0.05", "--load", "in.dat"};
    args.insert(args.end(), more.begin(), more.end());
    ProcessResult r = cli(args, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    return std::pair{r, readFile(dir / "sampleMap.dat")};
  };

  // A UTF-8 byte order mark before a data file or a JSON document changes nothing.
  EXPECT_EQ(loads("\xEF\xBB\xBF" + written.data).second, written.data);
  EXPECT_EQ(loads("\xEF\xBB\xBF" + written.json).second, written.data);

  // The file written for an empty sector loads as one.
  const auto [empty, emptyData] = loads("\n");
  EXPECT_EQ(emptyData, "\n");
  EXPECT_TRUE(contains(empty.out, "there are 0 systems on the map")) << empty.out;

  // Cut just before the line end of its last link line, the file loads whole, with a warning
  // naming that line, also with --quiet.
  const std::string cut = written.data.substr(0, written.data.size() - 2);
  const std::size_t lines = static_cast<std::size_t>(std::count(cut.begin(), cut.end(), '\n')) + 1;
  const auto [warned, warnedData] = loads(cut, {"--quiet"});
  EXPECT_EQ(warnedData, written.data);
  EXPECT_TRUE(contains(warned.err, "corvantis-cli: warning: in.dat:" + std::to_string(lines) +
                                       ": the last line has no line end"))
      << warned.err;
}

}  // namespace
}  // namespace corv
