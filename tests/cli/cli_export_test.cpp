// --export and loading JSON, end to end through the tool.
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

TEST(CliExport, EachFormatIsWrittenWithTheRunsFiles) {
  TempDir dir;
  // The extension in capitals must choose the CSV format as well, and the file must keep the name
  // as typed.
  const ProcessResult r = cli({"--seed", "6", "--quiet", "--export", "s.json", "--export", "S.CSV",
                               "--export", "m.pdf", "--export", "m.png"},
                              dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // For each format the first bytes are enough to tell that the right writer made the file; the
  // contents are not compared here.
  EXPECT_TRUE(readFile(dir / "s.json").starts_with("{\"format\":\"corvantis-sector\""));
  EXPECT_TRUE(readFile(dir / "S.CSV")
                  .starts_with("\xEF\xBB\xBF"
                               "name,x,y,z,stars,habitable,jumps,gm_notes,player_notes\r\n"));
  EXPECT_TRUE(readFile(dir / "m.pdf").starts_with("%PDF-"));
  EXPECT_TRUE(readFile(dir / "m.png").starts_with("\x89PNG"));
}

TEST(CliExport, ASectorGoesThroughJsonAndBackByteForByte) {
  TempDir dir;
  // All three runs get the same page and density, so that their maps can be compared byte for
  // byte. The sector goes from the seed to a.dat, from there to a.json, and from that to c.dat.
  const std::vector<std::string> form = {"--width", "30", "--height", "24", "--density", "0.02"};
  auto first = form;
  first.insert(first.end(), {"--seed", "8", "--quiet", "--data", "a.dat", "--map", "a.svg"});
  ASSERT_EQ(cli(first, dir).status, 0);
  auto toJson = form;
  toJson.insert(toJson.end(), {"--quiet", "--load", "a.dat", "--map", "b.svg", "--data", "b.dat",
                               "--export", "a.json"});
  ASSERT_EQ(cli(toJson, dir).status, 0);
  auto fromJson = form;
  fromJson.insert(fromJson.end(),
                  {"--quiet", "--load", "a.json", "--map", "c.svg", "--data", "c.dat"});
  const ProcessResult r = cli(fromJson, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(dir / "c.dat"), readFile(dir / "a.dat"));
  EXPECT_EQ(readFile(dir / "c.svg"), readFile(dir / "a.svg"));
}

TEST(CliExport, RefusalsChangeNoFile) {
  // The smallest document used here: one system and no jumps. The cases spoil it or replace it,
  // and the end of the test loads it as it is, which shows that the refusals come from the faults.
  const std::string valid =
      R"({"format": "corvantis-sector", "version": 1, "systems": [)"
      R"({"name": "A", "x": 1, "y": 2, "z": 3, "stars": ["G0"], "habitable": true}],)"
      R"( "jumps": []})";
  // Status 2 stands for a command line that cannot be used, 3 for an input file. The two exports
  // spell one file in two ways. The last case cuts 14 bytes, the comma and the jumps member with
  // the closing brace, so that a string follows the closed array where a comma or a brace must
  // stand.
  const struct {
    std::vector<std::string> args;
    std::string json;  // written as in.json when not empty
    int status;
    std::string message;
  } cases[] = {
      {{"--export", "sector.txt"}, "", 2, ".json, .csv, .pdf, .png or .html"},
      {{"--export", "sampleMap.dat.json", "--export", "./sampleMap.dat.json"},
       "",
       2,
       "--export and --export"},
      {{"--load", "in.json"}, R"({"format": "other", "version": 1})", 3, "in.json:1"},
      {{"--load", "in.json"}, R"({"format": "corvantis-sector", "version": 4})", 3, "version"},
      {{"--load", "in.json"}, valid.substr(0, valid.size() - 14) + "\"x\"}]", 3, "in.json:1"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // These are the default output names, so a run that wrote anything before refusing would
    // replace them.
    writeFile(dir / "sampleMap.svg", "earlier map\n");
    writeFile(dir / "sampleMap.dat", "earlier data\n");
    if (!c.json.empty()) writeFile(dir / "in.json", c.json);
    const ProcessResult r = cli(c.args, dir);
    EXPECT_EQ(r.status, c.status) << c.message << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(readFile(dir / "sampleMap.svg"), "earlier map\n") << c.message;
    EXPECT_EQ(readFile(dir / "sampleMap.dat"), "earlier data\n") << c.message;
  }
  // The document without its faults loads.
  TempDir dir;
  writeFile(dir / "in.json", valid);
  const ProcessResult r = cli({"--quiet", "--load", "in.json"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  // The coordinates show that x, y and z keep their order on the way from JSON to the data file.
  EXPECT_TRUE(readFile(dir / "sampleMap.dat").starts_with("Name: A\nCoordinates: (1,2,3)\n"));
}

}  // namespace
}  // namespace corv
