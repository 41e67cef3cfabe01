/*
 * Checks the JSON form of a sector in both directions: written through an OutputFile, read back
 * through loadJsonSectorText or loadData, and refused with an Error when the text is unusable.
 * jsonText and loadJson are the two halves of a round trip, and summary turns the systems into
 * strings that can be compared. document and system put input together by hand, so that a case can
 * spoil one field and foretell the line the error names. The last test takes a generated sector
 * from data file to JSON and through a second run, whose map and data file must equal the first
 * ones.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/output_file.h"
#include "run/generation_run.h"
#include "sectordata/datafile/load_data.h"
#include "sectordata/datafile/write_data.h"
#include "sectordata/json/load_json.h"
#include "sectordata/json/write_json.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

std::string jsonText(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps,
                     const MapParameters& params = testing::testParams()) {
  testing::TempDir dir;
  OutputFile out(dir.file("sector.json"));
  writeJsonSector(out, params, systems, jumps);
  // The commit must come before the read: output that is not committed leaves no file in the
  // directory, as the test of invalid UTF-8 below expects.
  out.commit();
  return testing::readFile(dir / "sector.json");
}

struct Loaded {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  std::string diagnostics;
};

// Starts a new random source from the same seed on each call, so equal texts are loaded under
// equal conditions. An Error from the loader passes through to the caller, which is how the
// refusal tests get hold of it.
Loaded loadJson(const std::string& text) {
  Loaded loaded;
  MersenneSource random(7);
  std::ostringstream diagnostics;
  loadJsonSectorText(text, "test.json", testing::testParams(), random, diagnostics, loaded.systems,
                     loaded.jumps);
  loaded.diagnostics = diagnostics.str();
  return loaded;
}

// "name|x,y,z|nStars|types|mapPos" per system.
std::vector<std::string> summary(const std::vector<StarSystem>& systems) {
  std::vector<std::string> lines;
  for (const StarSystem& s : systems) {
    // The count nStars stands beside the list it should agree with, so a mismatch shows in the
    // comparison. A system with the stars G2 and WD gives "2|G2 WD" in the middle.
    lines.push_back(fmt::format("{}|{},{},{}|{}|{}|{},{}", s.name, s.x, s.y, s.z, s.nStars,
                                fmt::join(s.stars, " "), s.mapPos.x, s.mapPos.y));
  }
  return lines;
}

TEST(JsonSector, WritesOneRecordPerLine) {
  MapParameters params = testing::testParams();
  // 0.25 is exact in binary, so the expected text does not depend on how a double is rounded for
  // printing.
  params.stellarDensity = 0.25;
  params.printZ = false;
  const std::vector<StarSystem> systems = {makeSystem("S000", 3, 7, -2, {"M0", "K0III"}),
                                           makeSystem("S001", 4, 7, 0, {"M2"})};
  // The distance is worked out from the coordinates, as a Jump holds only two names: from (4,7,0)
  // to (3,7,-2) it is the square root of 1 + 0 + 4, about 2.24, which is written as 2.
  EXPECT_EQ(jsonText(systems, {{"S001", "S000"}}, params),
            "{\"format\":\"corvantis-sector\",\"version\":1,\"parameters\":{\"width\":20,"
            "\"height\":20,\"minZ\":-9,\"maxZ\":10,\"stellarDensity\":0.25,\"scale\":1.0,"
            "\"printZ\":false},\"systems\":[\n"
            "{\"name\":\"S000\",\"x\":3,\"y\":7,\"z\":-2,\"stars\":[\"M0\",\"K0III\"],"
            "\"habitable\":true},\n"
            "{\"name\":\"S001\",\"x\":4,\"y\":7,\"z\":0,\"stars\":[\"M2\"],\"habitable\":false}\n"
            "],\"jumps\":[\n"
            "{\"from\":\"S001\",\"to\":\"S000\",\"distance\":2}\n"
            "]}\n");
  // Empty arrays keep the line break after their opening bracket, and the text still ends with
  // one.
  EXPECT_TRUE(jsonText({}, {}).ends_with("\"systems\":[\n],\"jumps\":[\n]}\n"));
}

TEST(JsonSector, HostileNamesSurviveExportAndImport) {
  // The name with the zero byte needs its length spelled out, 8 + 1 + 4 = 13, because a string
  // made from the bare literal would end at the zero. The trailing blanks would reveal a reader
  // that trims names.
  const std::vector<std::string> names = {"Quote \" and \\ backslash",
                                          "<b>markup</b> & 'apos'",
                                          "comma, semicolon; (paren)",
                                          "tab\tbell\x07nul",
                                          "Ünïcödé ★ 星",
                                          std::string("embedded\0zero", 13),
                                          "trailing  "};
  std::vector<StarSystem> systems;
  for (std::size_t i = 0; i < names.size(); ++i)
    systems.push_back(makeSystem(names[i], 1 + i, 2, -3, {"G2", "WD"}));
  // Jumps refer to systems by name, so a name altered on the way out or in would either match no
  // system or compare unequal here.
  const std::vector<Jump> jumps = {{names[0], names[1]}, {names[5], names[4]}};
  const Loaded loaded = loadJson(jsonText(systems, jumps));
  EXPECT_EQ(summary(loaded.systems), summary(systems));
  EXPECT_EQ(loaded.jumps, jumps);
}

// The names are broken in three ways: a byte that cannot occur in UTF-8, a two-byte form of a
// character that fits in one, and a three-byte sequence cut after its second byte. The writer must
// refuse them itself, since JSON text has to be valid Unicode.
TEST(JsonSector, RefusesToWriteInvalidUtf8) {
  testing::TempDir dir;
  for (const std::string bad : {"Bad\xff", "Over\xc0\xaflong", "Cut\xe2\x82"}) {
    OutputFile out(dir.file("sector.json"));
    try {
      writeJsonSector(out, testing::testParams(), {makeSystem(bad, 1, 1, 1, {"G2"})}, {});
      ADD_FAILURE() << "wrote " << bad;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
      EXPECT_EQ(e.file(), dir.file("sector.json"));
      // The value shows the offending bytes as \x escapes, so the error can be printed even though
      // the name cannot.
      EXPECT_NE(e.value()->find("\\x"), std::string::npos) << *e.value();
    }
  }
  // Nothing was committed, and each OutputFile is gone by the end of its turn of the loop, so
  // neither the target nor a temporary file may remain.
  EXPECT_TRUE(dir.fileNames().empty());
}

TEST(JsonSector, LoadBuildsEachSystemWithTheGeneratingConstructorFirst) {
  const std::string text =
      jsonText({makeSystem("A", 1, 2, 3, {"G2"}), makeSystem("B", 4, 5, 6, {"M0"})}, {});
  // Taken after the text is built, so that the systems made for writing it stay out of the
  // difference. Loading two systems must then raise the count by exactly 2.
  const std::uint64_t before = StarSystem::constructedCount();
  const Loaded loaded = loadJson(text);
  EXPECT_EQ(StarSystem::constructedCount(), before + 2);
  // Compares addresses, not contents: a loaded system points at the caller's parameters, which
  // must therefore outlive it.
  for (const StarSystem& system : loaded.systems)
    EXPECT_EQ(system.mParams, &testing::testParams());

  // The same draws as the data file of the same sector: both leave the source in one state.
  const std::vector<StarSystem> systems = loaded.systems;
  // Two sources with the same seed, one for each loader, so that any difference between them
  // afterwards comes from the loading.
  MersenneSource fromJson(11);
  MersenneSource fromData(11);
  std::ostringstream ignored;
  std::vector<StarSystem> a, b;
  std::vector<Jump> ja, jb;
  loadJsonSectorText(text, "t.json", testing::testParams(), fromJson, ignored, a, ja);
  loadDataText(sectorDataText(systems, {}), "t.dat", testing::testParams(), fromData, ignored, b,
               jb);
  // Had one loader drawn more numbers than the other, the next draw from so wide a range would
  // almost surely differ.
  EXPECT_EQ(fromJson.draw(0, 1'000'000), fromData.draw(0, 1'000'000));
}

// One unusable input and what its Error must report. The text in inMessage need only occur
// somewhere in the message, while kind, line and value must match exactly; what merely labels a
// failure.
struct Refusal {
  const char* what;
  std::string text;
  Error::Kind kind;
  std::uint64_t line;
  std::string inMessage;
  std::string value;
};

// A valid document with one field replaced: `systems` and `jumps` are the two arrays' texts.
std::string document(const std::string& systems =
                         "{\"name\":\"A\",\"x\":1,\"y\":2,\"z\":3,"
                         "\"stars\":[\"G2\"],\"habitable\":true}",
                     const std::string& jumps = "",
                     const std::string& head =
                         "\"format\":\"corvantis-sector\","
                         "\"version\":1") {
  return fmt::format("{{{},\n\"systems\":[\n{}\n],\n\"jumps\":[{}]}}", head, systems, jumps);
}

// Adds only the braces, so callers can leave out, repeat or misspell fields at will.
std::string system(const std::string& fields) {
  return "{" + fields + "}";
}

TEST(JsonSector, RefusalsNameLineColumnPathAndValue) {
  // Malformed stands for text that is not JSON or does not have the shape of the format; refused
  // stands for well-formed values that a sector cannot use, such as an unknown spectral type or a
  // jump to a missing system.
  const auto kMalformed = Error::Kind::kMalformedInput;
  const auto kRefused = Error::Kind::kRefusedInput;
  // Has the required fields of a system except its stars, which the cases append in the form they
  // need.
  const std::string sA = R"("name":"A","x":1,"y":2,"z":3)";
  const std::vector<Refusal> cases = {
      {"not JSON", "{\"format\":", kMalformed, 1, "not valid JSON", ""},
      {"trailing comma", document() + ",", kMalformed, 5, "not valid JSON", ","},
      {"invalid UTF-8",
       document(system(R"("name":"A)"
                       "\xff"
                       R"(","x":1,"y":2,"z":3,"stars":["G2"])")),
       kMalformed, 3, "not valid JSON", R"(\xFF","x":1,"y":2,"z":3,"stars":["G2"]})"},
      {"UTF-8 cut short by the end", "{\"format\":\"\xe2\x98", kMalformed, 1, "not valid JSON",
       "\\xE2\\x98"},
      {"NUL after the document", document() + std::string("\0x", 2), kMalformed, 5,
       "a NUL byte after the document", ""},
      {"the root is an array", "[1]", kMalformed, 1, "the document must be an object", "["},
      {"unknown format",
       document(system(sA + R"(,"stars":["G2"])"), "", R"("format":"other","version":1)"),
       kMalformed, 1, "unknown format", "other"},
      {"version 4",
       document(system(sA + R"(,"stars":["G2"])"), "",
                R"("format":"corvantis-sector","version":4)"),
       kMalformed, 1, "unsupported version (this program reads versions 1 to 3)", "4"},
      {"version 0",
       document(system(sA + R"(,"stars":["G2"])"), "",
                R"("format":"corvantis-sector","version":0)"),
       kMalformed, 1, "unsupported version", "0"},
      {"version as a string",
       document(system(sA + R"(,"stars":["G2"])"), "",
                R"("format":"corvantis-sector","version":"1")"),
       kMalformed, 1, "version must be an integer", "1"},
      {"no format", document(system(sA + R"(,"stars":["G2"])"), "", R"("version":1)"), kMalformed,
       5, "the document lacks the field \"format\"", "format"},
      {"no stars", document(system(sA)), kMalformed, 3, "systems[0] lacks the field \"stars\"",
       "stars"},
      {"unknown field", document(system(sA + R"(,"stars":["G2"],"colour":"red")")), kMalformed, 3,
       "systems[0] has no field \"colour\"", "colour"},
      {"a field twice", document(system(sA + R"(,"x":1,"stars":["G2"])")), kMalformed, 3,
       "systems[0] has the field \"x\" twice", "x"},
      {"x with a fraction", document(system(R"("name":"A","x":1.5,"y":2,"z":3,"stars":["G2"])")),
       kMalformed, 3, "systems[0].x must be an integer", "1.5"},
      {"name as a number", document(system(R"("name":7,"x":1,"y":2,"z":3,"stars":["G2"])")),
       kMalformed, 3, "systems[0].name must be a string", "7"},
      {"stars as a string", document(system(sA + R"(,"stars":"G2")")), kMalformed, 3,
       "systems[0].stars must be an array", "G2"},
      {"habitable as null", document(system(sA + R"(,"stars":["G2"],"habitable":null)")),
       kMalformed, 3, "systems[0].habitable must be true or false", "null"},
      {"a parameter missing",
       document(system(sA + R"(,"stars":["G2"])"), "",
                R"("format":"corvantis-sector","version":1,"parameters":{"width":1})"),
       kMalformed, 1, "parameters lacks the field \"height\"", "height"},
      {"an unsupported type", document(system(sA + R"(,"stars":["G2","Q9"])")), kRefused, 3,
       "systems[0].stars[1] is a spectral type the map cannot draw", "Q9"},
      {"an empty type", document(system(sA + R"(,"stars":[""])")), kRefused, 3,
       "systems[0].stars[0] is a spectral type the map cannot draw", ""},
      {"no star at all", document(system(sA + R"(,"stars":[])")), kRefused, 3,
       "systems[0].stars is empty", "[]"},
      {"x beyond the drawable range",
       document(system(R"("name":"A","x":4503599627370497,"y":2,"z":3,"stars":["G2"])")), kRefused,
       3, "systems[0].x lies too far out to be drawn", "4503599627370497"},
      {"z beyond 64 bits",
       document(system(R"("name":"A","x":1,"y":2,"z":-99999999999999999999,"stars":["G2"])")),
       kRefused, 3, "systems[0].z lies too far out to be drawn", "-99999999999999999999"},
      {"a negative y", document(system(R"("name":"A","x":1,"y":-2,"z":3,"stars":["G2"])")),
       kRefused, 3, "systems[0].y is negative", "-2"},
      {"a name with a line break",
       document(system(R"("name":"A\nB","x":1,"y":2,"z":3,"stars":["G2"])")), kRefused, 3,
       "systems[0].name holds a line break", "A\\nB"},
      {"a name beginning with a blank",
       document(system(R"("name":" A","x":1,"y":2,"z":3,"stars":["G2"])")), kRefused, 3,
       "systems[0].name begins with whitespace", " A"},
      {"a name holding \" \"",
       document(system(R"("name":"a\" \"b","x":1,"y":2,"z":3,"stars":["G2"])")), kRefused, 3,
       "systems[0].name holds \" \"", "a\" \"b"},
      {"a lone low surrogate escape",
       document(system(R"("name":"A\udc00","x":1,"y":2,"z":3,"stars":["G2"])")), kMalformed, 3,
       "not valid JSON: systems[0].name holds an unpaired surrogate escape", "A\\xED\\xB0\\x80"},
      {"a lone high surrogate escape",
       document(system(R"("name":"A\ud800","x":1,"y":2,"z":3,"stars":["G2"])")), kMalformed, 3,
       "not valid JSON", "\\ud800\",\"x\":1,\"y\":2,\"z\":3,\"stars\":[\"G2\"]"},
      {"a jump to an unknown name",
       document(system(sA + R"(,"stars":["G2"])") + ",\n" +
                    system(R"("name":"B","x":1,"y":2,"z":3,"stars":["G2"])"),
                "\n{\"from\":\"A\",\"to\":\"B\"},\n{\"from\":\"B\",\"to\":\"C\",\"distance\":1}"),
       kRefused, 8, "jumps[1].to names a system that is not in the file", "C"},
  };
  for (const Refusal& c : cases) {
    try {
      loadJson(c.text);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
      EXPECT_EQ(e.file(), "test.json") << c.what;
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
      EXPECT_NE(e.message().find(c.inMessage), std::string::npos) << c.what << ": " << e.what();
      // The table holds no columns, so only their presence is checked here; exact numbers are
      // tested for files and for texts with a byte order mark below.
      EXPECT_NE(e.message().find("(column "), std::string::npos) << c.what << ": " << e.what();
      // Values are compared in the form the input gave them, so a z too large for 64 bits must
      // come back with all its digits.
      EXPECT_EQ(e.value(), c.value) << c.what << ": " << e.what();
    }
  }
}

TEST(JsonSector, AcceptsMembersInAnyOrderWithOptionalFieldsLeftOut) {
  // The jumps come before the systems they name, and format and version come last, so names cannot
  // be resolved at the moment a jump is read. The parameters, habitable and distance are left out.
  // The text also shows that -0 is read as 0, that an empty name is allowed, and that a system may
  // have a jump to itself.
  const Loaded loaded = loadJson(
      " \r\n\t{\"jumps\":[{\"to\":\"A\",\"from\":\"A\"}],\"systems\":[{\"stars\":[\"K0III\"],"
      "\"z\":-0,\"y\":0,\"x\":5,\"name\":\"\"},{\"name\":\"A\",\"x\":1,\"y\":1,\"z\":1,"
      "\"stars\":[\"G2\"]}],\"version\":1,\"format\":\"corvantis-sector\"}\n");
  EXPECT_EQ(summary(loaded.systems),
            (std::vector<std::string>{"|5,0,0|1|K0III|5,0", "A|1,1,1|1|G2|1,1"}));
  EXPECT_EQ(loaded.jumps, (std::vector<Jump>{{"A", "A"}}));
}

TEST(JsonSector, LoadDataReadsAJsonFileByItsFirstCharacter) {
  testing::TempDir dir;
  // The file name gives no hint of JSON, and a line break and blanks precede the brace, so
  // loadData has to skip whitespace and decide by the content.
  const std::string json =
      dir.write("sector.txt", "\n  " + jsonText({makeSystem("A", 1, 2, 3, {"G2"})}, {{"A", "A"}}));
  MersenneSource random(3);
  std::ostringstream diagnostics;
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  loadData(json, testing::testParams(), random, diagnostics, systems, jumps);
  EXPECT_EQ(summary(systems), (std::vector<std::string>{"A|1,2,3|1|G2|1,2"}));
  EXPECT_EQ(jumps, (std::vector<Jump>{{"A", "A"}}));
  // "No Match" lines come from the data file reader, so their absence shows that the text did not
  // go through it.
  EXPECT_EQ(diagnostics.str().find("No Match"), std::string::npos);

  // Errors in a file name its line and column in the file as it is, escapes not decoded.
  const struct {
    std::string text;
    std::uint64_t line;
    std::string column;
    std::string value;
  } cases[] = {
      {document() + "\n\n  x", 7, "(column 3)", "x"},
      {document(system(R"("name":"A\r\n","x":1,"y":2,"z":3,"stars":["G2"])")), 3, "(column 9)",
       "A\\r\\n"},
      {document(system(R"("name":"A","x":1,"y":2,"z":3,"stars":["G2"])"),
                "\n{\"from\":\"A\\n\\rB\",\"to\":\"A\"}"),
       6, "(column 27)", "A\\n\\rB"},
  };
  for (const auto& c : cases) {
    const std::string bad = dir.write("bad.json", c.text);
    try {
      // The vectors still hold the result of the successful load, so a failed load that changed
      // them would show in the size check after the loop.
      loadData(bad, testing::testParams(), random, diagnostics, systems, jumps);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(e.file(), bad);
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(e.message().find(c.column), std::string::npos) << e.what();
      EXPECT_EQ(e.value(), c.value);
    }
  }
  EXPECT_EQ(systems.size(), 1u);  // left as they were
}

// Editors may save a document with a UTF-8 byte order mark, which is skipped, or in UTF-16 or
// UTF-32, which is refused before any of it is read.
TEST(JsonSector, SkipsAUtf8ByteOrderMarkAndRefusesWiderEncodings) {
  testing::TempDir dir;
  const std::string json = jsonText({makeSystem("A", 1, 2, 3, {"G2"})}, {{"A", "A"}});
  const std::string mark = "\xEF\xBB\xBF";
  std::string utf16;
  // A zero after each byte makes little-endian UTF-16, which holds only because this JSON text is
  // pure ASCII.
  for (const char c : json)
    utf16 += std::string{c, '\0'};
  // The second text has whitespace between the mark and the brace, so both must be passed over
  // before the format is recognised.
  for (const std::string& text : {mark + json, mark + " \n" + json}) {
    const Loaded fromText = loadJson(text);
    EXPECT_EQ(summary(fromText.systems), (std::vector<std::string>{"A|1,2,3|1|G2|1,2"}));
    MersenneSource random(3);
    std::ostringstream diagnostics;
    std::vector<StarSystem> systems;
    std::vector<Jump> jumps;
    loadData(dir.write("bom.json", text), testing::testParams(), random, diagnostics, systems,
             jumps);
    EXPECT_EQ(summary(systems), summary(fromText.systems));
    EXPECT_EQ(jumps, (std::vector<Jump>{{"A", "A"}}));
    EXPECT_EQ(diagnostics.str(), "");
  }
  // Columns count from the start of the file, the mark included.
  try {
    // The mark fills columns 1 to 3, the brace is in column 4, "format" with its quotes takes 5 to
    // 12 and the colon 13, so the number that should be a string is in column 14.
    loadJson(mark + "{\"format\":1}");
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.line(), 1u);
    EXPECT_NE(e.message().find("(column 14)"), std::string::npos) << e.what();
  }
  // UTF-16 comes once with its byte order mark and once without, where only the zero bytes give it
  // away. The UTF-32 text is a big-endian mark and one brace; its length of 8 is given because it
  // begins with zero bytes.
  const struct {
    std::string text;
    const char* encoding;
  } wide[] = {
      {"\xFF\xFE" + utf16, "UTF-16"},
      {utf16, "UTF-16"},
      {std::string("\0\0\xFE\xFF\0\0\0{", 8), "UTF-32"},
  };
  for (const auto& c : wide) {
    // Both entry points are tried, as loadData has to notice the encoding before it can choose
    // between the JSON and the data file reader.
    for (const bool fromFile : {false, true}) {
      MersenneSource random(3);
      std::ostringstream diagnostics;
      std::vector<StarSystem> systems;
      std::vector<Jump> jumps;
      try {
        if (fromFile) {
          loadData(dir.write("wide.json", c.text), testing::testParams(), random, diagnostics,
                   systems, jumps);
        } else {
          loadJsonSectorText(c.text, "test.json", testing::testParams(), random, diagnostics,
                             systems, jumps);
        }
        ADD_FAILURE() << c.encoding << " accepted";
      } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::kMalformedInput);
        EXPECT_EQ(e.line(), 1u);
        EXPECT_NE(e.message().find(std::string("saved as ") + c.encoding + " "), std::string::npos)
            << e.what();
        EXPECT_NE(e.message().find("save it as UTF-8"), std::string::npos) << e.what();
      }
      EXPECT_TRUE(systems.empty());
    }
  }
}

TEST(JsonSector, DataFileToJsonToARunGivesTheSameMapAndDataFile) {
  testing::TempDir dir;
  MapParameters params = testing::box(12, 9, -3, 4, 0.12);
  params.filename = dir.file("first.svg");
  params.datafile = dir.file("first.dat");
  MersenneSource random(2024);
  std::ostringstream diagnostics;
  runGeneration(params, "", random, diagnostics);

  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  loadData(params.datafile, params, random, diagnostics, systems, jumps);
  // With hardly any jumps the comparison at the end would say little about how they are carried
  // over.
  ASSERT_GT(jumps.size(), 2u);
  {
    OutputFile out(dir.file("sector.json"));
    writeJsonSector(out, params, systems, jumps);
    out.commit();
  }

  // Only the output names change, so the first map and data file survive for the comparison.
  MapParameters again = params;
  again.filename = dir.file("second.svg");
  again.datafile = dir.file("second.dat");
  // The random source has moved on since the first run, so equal files also show that the result
  // comes from the sector read and not from the state of the source.
  runGeneration(again, dir.file("sector.json"), random, diagnostics);
  EXPECT_EQ(testing::readFile(dir / "second.svg"), testing::readFile(dir / "first.svg"));
  EXPECT_EQ(testing::readFile(dir / "second.dat"), testing::readFile(dir / "first.dat"));
}

}  // namespace
}  // namespace corv
