// A sector document's parameters, end to end: `--load doc.json` draws the sector on the page it
// was saved with, while options given still win.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"

namespace corv {
namespace {

using testing::contains;
using testing::ProcessResult;
using testing::readFile;
using testing::TempDir;

const auto cli = testing::runCli;

// The "parameters" member of the document `path`.
std::string parametersOf(const std::string& text) {
  // Takes the text from the key to the first closing brace after it, which is the whole member
  // only while no parameter is itself an object. Without the key, substr() throws, as the start is
  // then npos.
  const std::size_t start = text.find("\"parameters\":");
  return text.substr(start, text.find('}', start) - start + 1);
}

TEST(CliDocument, LoadedDocumentKeepsItsParametersUnlessOptionsAreGiven) {
  TempDir dir;
  // Each parameter is given here, so that a loaded run falling back to its own defaults would
  // show. The thickness is saved as a range of z: 6 becomes -2 to 3, and 20 in the cases below
  // becomes -9 to 10.
  ProcessResult r =
      cli({"--seed", "4", "--width", "150", "--height", "120", "--thickness", "6", "--density",
           "0.0005", "--scale", "2", "--no-z", "--quiet", "--export", "campaign.json"},
          dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string saved = parametersOf(readFile(dir / "campaign.json"));
  ASSERT_EQ(
      saved,
      R"("parameters":{"width":150,"height":120,"minZ":-2,"maxZ":3,"stellarDensity":0.0005,"scale":2.0,"printZ":false})");
  // Read now as the reference for the last run of the test, which must draw the same bytes.
  const std::string map = readFile(dir / "sampleMap.svg");

  const struct {
    std::vector<std::string> options;
    std::string parameters;
  } cases[] = {
      {{}, saved},
      {{"--width", "40", "--scale", "1"},
       R"("parameters":{"width":40,"height":120,"minZ":-2,"maxZ":3,"stellarDensity":0.0005,"scale":1.0,"printZ":false})"},
      {{"--thickness", "20", "--density", "0.004"},
       R"("parameters":{"width":150,"height":120,"minZ":-9,"maxZ":10,"stellarDensity":0.004,"scale":2.0,"printZ":false})"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--load",    "campaign.json", "--map",      "again.svg", "--data",
                                  "again.dat", "--export",      "again.json", "--quiet"};
    // The case's options join a run that already loads the document. Parameters the case does not
    // name must come out as saved: a width of 40 leaves the height at 120.
    args.insert(args.end(), c.options.begin(), c.options.end());
    r = cli(args, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(parametersOf(readFile(dir / "again.json")), c.parameters);
    // On its own page no system lies outside the map.
    if (c.options.empty()) {
      EXPECT_FALSE(contains(r.err, "outside")) << r.err;
    }
  }
  // Without options the document's map is drawn again byte for byte.
  r = cli({"--load", "campaign.json", "--map", "same.svg", "--data", "same.dat", "--quiet"}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(dir / "same.svg"), map);
}

// Factions are the document's: a loaded sector keeps them through to its exports.
TEST(CliDocument, FactionsGoThroughLoadAndExportByteForByte) {
  // Laid out exactly as the export writes it, member order and line breaks included, because the
  // whole text is compared below. The second faction's name begins with an equals sign and holds a
  // comma and double quotes, which the JSON and the CSV must each escape in their own way.
  const std::string document =
      R"({"format":"corvantis-sector","version":3,"parameters":{"width":20,"height":20,"minZ":-9,"maxZ":10,"stellarDensity":0.004,"scale":1.0,"printZ":true},"factions":[
{"name":"Kethrani Compact","colour":"#d04a3a","reach":3,"hidden":false},
{"name":"=Veil, \"the\"","colour":"#3A7BD0","reach":5,"hidden":true}
],"systems":[
{"name":"S000","x":3,"y":7,"z":-2,"stars":["M0","K0III"],"habitable":true,"faction":"Kethrani Compact","notes":{"gm":"Pirates"}},
{"name":"S001","x":4,"y":7,"z":0,"stars":["M2"],"habitable":false},
{"name":"S002","x":5,"y":9,"z":1,"stars":["G2","WD"],"habitable":true,"faction":"=Veil, \"the\""}
],"jumps":[
{"from":"S000","to":"S002","distance":4}
]}
)";
  TempDir dir;
  dir.write("campaign.json", document);
  const ProcessResult r =
      cli({"--load", "campaign.json", "--map", "again.svg", "--data", "again.dat", "--export",
           "again.json", "--export", "again.csv", "--quiet"},
          dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(dir / "again.json"), document);
  // The one jump shows in the rows of both its ends. In the last field an apostrophe goes before
  // the equals sign, so that a spreadsheet takes the name as text, and the inner quotes are
  // doubled.
  EXPECT_EQ(readFile(dir / "again.csv"),
            "\xEF\xBB\xBF"
            "name,x,y,z,stars,habitable,jumps,gm_notes,player_notes,faction\r\n"
            "S000,3,7,-2,M0 K0III,true,S002 (4),Pirates,,Kethrani Compact\r\n"
            "S001,4,7,0,M2,false,,,,\r\n"
            "S002,5,9,1,G2 WD,true,S000 (4),,,\"'=Veil, \"\"the\"\"\"\r\n");
  // The data file, whose format holds no factions, is that of the same sector without them.
  std::string without = document;
  // Removes from the first `from` up to the next `to`, which itself stays.
  const auto erase = [&without](const std::string& from, const std::string& to) {
    const std::size_t start = without.find(from);
    without.erase(start, without.find(to, start) - start);
  };
  // The factions list goes first, then the faction of S000 up to its notes, then that of S002 up
  // to its closing brace. S001 has none.
  erase(R"("factions")", R"("systems")");
  erase(R"(,"faction":"K)", R"(,"notes")");
  erase(R"(,"faction":"=)", "}");
  // The 11 characters replaced are the key, the colon and the digit. A sector without factions is
  // exported as version 2, so the comparison with plain-again.json needs this number.
  without.replace(without.find(R"("version":3)"), 11, R"("version":2)");
  dir.write("plain.json", without);
  ASSERT_EQ(cli({"--load", "plain.json", "--map", "plain.svg", "--data", "plain.dat", "--export",
                 "plain-again.json", "--quiet"},
                dir)
                .status,
            0);
  EXPECT_EQ(readFile(dir / "plain-again.json"), without);
  EXPECT_EQ(readFile(dir / "again.dat"), readFile(dir / "plain.dat"));
}

TEST(CliDocument, ParametersNoRunCanUseAreRefusedNamingTheDocument) {
  TempDir dir;
  dir.write("bad.json",
            "{\"format\":\"corvantis-sector\",\"version\":1,\n\"parameters\":{\"width\":0,"
            "\"height\":20,\"minZ\":-9,\"maxZ\":10,\"stellarDensity\":0.004,\"scale\":1.0,"
            "\"printZ\":true},\"systems\":[],\"jumps\":[]}");
  ProcessResult r = cli({"--load", "bad.json"}, dir);
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(contains(r.err, "bad.json:2: the document's parameters: ")) << r.err;
  // The input is still the only file: the refusal came before the default map and data file were
  // made.
  EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"bad.json"});
  // The width given replaces the document's.
  r = cli({"--load", "bad.json", "--width", "20", "--quiet"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace corv
