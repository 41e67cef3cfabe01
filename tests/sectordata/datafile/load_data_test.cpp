/*
 * Feeds sector data files to the loader, mostly as strings, and checks the systems and jumps it
 * makes, the lines it reports as skipped, its warning and its errors. Good texts go through
 * loadText, and summary flattens the result for comparison; bad ones go through expectRefused,
 * which also checks that nothing was kept. A block is four lines (name, coordinates, star count,
 * spectral types) and may be followed by one empty line of its own; links and skipped lines stand
 * outside the blocks. The fixture at the end covers opening real files.
 */
#include "sectordata/datafile/load_data.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "common/error.h"
#include "sector_fixtures.h"
#include "support/scripted_random.h"

namespace corv {
namespace {

using testing::block;
using testing::countNoMatch;
using testing::loadText;

// One line per record: "name|x,y,z|nStars|type;type" or "link first|second".
std::string summary(const testing::Loaded& loaded) {
  std::string text;
  for (const StarSystem& s : loaded.systems) {
    text += fmt::format("{}|{},{},{}|{}|{}\n", s.name, s.x, s.y, s.z, s.nStars,
                        fmt::join(s.stars, ";"));
    // Checked here so that each test that compares a summary also covers it: the map cell follows
    // from x and y, and the drawn position is still the origin after loading.
    EXPECT_EQ(s.mapPos, (CellPos{s.x, s.y})) << s.name;
    EXPECT_EQ(s.drawnPos, (Point{0, 0})) << s.name;
  }
  // Jumps are listed after all the systems, so a summary does not show where in the file a link
  // stood.
  for (const Jump& j : loaded.jumps)
    text += fmt::format("link {}|{}\n", j.first, j.second);
  return text;
}

// The text with its empty lines taken out.
std::string withoutEmptyLines(std::string text) {
  // The search starts again from the front after each erase, so a longer run shrinks to one line
  // feed: "a\n\n\nb" becomes "a\nb". Lines that hold blanks are not touched.
  for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n"))
    text.erase(at, 1);
  return text;
}

TEST(LoadDataText, ReadsHandMadeFiles) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
    int noMatch;
  };
  // As the results below show, a block made with the name alone has type G2, coordinates (1,2,3)
  // and one star. Its text is five lines long, the last of them the empty line that belongs to the
  // block.
  const std::string twoBlocks =
      block("A", "G2, M0", "(1,2,-3)", 2) + block("B", "K0III", "(4,5,6)");
  const std::string linkAB = "Link: \"A\" \"B\"\n";
  const std::string ab = "A|1,2,-3|2|G2;M0\nB|4,5,6|1|K0III\n";
  // The last number counts the lines reported as skipped. A written file has one, the empty line
  // after its links, which belongs to no block. The case with text around a block has five: the
  // header and its empty line, then two empty lines and the junk after the block's own empty line.
  // Where a case builds its own name line, substr(8) cuts off "Name: x\n", which is eight
  // characters long.
  const std::vector<Case> cases = {
      {"empty file", "", "", 0},
      {"a single empty line", "\n", "", 1},
      {"written file", twoBlocks + linkAB + "\n", ab + "link A|B\n", 1},
      {"CRLF line ends",
       "Name: A\r\nCoordinates: (1,2,-3)\r\nNumber of Stars: 2\r\n"
       "Spectral Types: G2, M0\r\n\r\n" +
           block("B", "K0III", "(4,5,6)") + "Link: \"A\" \"B\"\r\n\r\n",
       ab + "link A|B\n", 1},
      {"CR line ends",
       "Name: A\rCoordinates: (1,2,-3)\rNumber of Stars: 2\r"
       "Spectral Types: G2, M0\r\rName: B\rCoordinates: (4,5,6)\r"
       "Number of Stars: 1\rSpectral Types: K0III\r\rLink: \"A\" \"B\"\r\r",
       ab + "link A|B\n", 1},
      {"ends right after the spectral types line",
       "Name: A\nCoordinates: (1,2,3)\nNumber of Stars: 1\nSpectral Types: G2", "A|1,2,3|1|G2\n",
       0},
      {"text before, between and after blocks", fmt::format("header\n\n{}\n\njunk\n", block("A")),
       "A|1,2,3|1|G2\n", 5},
      {"tab after Name:", fmt::format("Name:\tA\n{}", block("x").substr(8)), "A|1,2,3|1|G2\n", 0},
      {"no blank after Name:, trailing blanks kept",
       fmt::format("Name:A  \n{}", block("x").substr(8)), "A  |1,2,3|1|G2\n", 0},
      {"any label before the triple", block("A", "G2", "at [7,8,9] or so"), "A|7,8,9|1|G2\n", 0},
      {"labels and notes that do not touch the triple",
       block("A", "G2", "Coords v2:7,8,-9 # moved") + block("B", "G2", "(1,2,3)\t(old: 4,5,6)"),
       "A|7,8,-9|1|G2\nB|1,2,3|1|G2\n", 0},
      {"digits after the star count are ignored",
       "Name: A\nCoordinates: (1,2,3)\nNumber of Stars: 1 star\nSpectral Types: G2\n",
       "A|1,2,3|1|G2\n", 0},
      {"whitespace after Spectral Types: skipped",
       "Name: A\nCoordinates: (1,2,3)\nNumber of Stars: 2\nSpectral Types:\t  G2, M0\n",
       "A|1,2,3|2|G2;M0\n", 0},
      {"a link right after a block",
       "Name: A\nCoordinates: (1,2,3)\nNumber of Stars: 1\nSpectral Types: G2\nLink: \"A\" \"A\"\n",
       "A|1,2,3|1|G2\nlink A|A\n", 0},
      {"blocks without their empty lines",
       withoutEmptyLines(block("A") + block("B") + block("C") + "Link: \"A\" \"C\"\n"),
       "A|1,2,3|1|G2\nB|1,2,3|1|G2\nC|1,2,3|1|G2\nlink A|C\n", 0},
      {"blanks and tabs make an empty line",
       withoutEmptyLines(block("A")) + " \t \n" + withoutEmptyLines(block("B")) + "\t\n",
       "A|1,2,3|1|G2\nB|1,2,3|1|G2\n", 0},
      {"other text after a block is a line of its own", withoutEmptyLines(block("A")) + "x\n\n",
       "A|1,2,3|1|G2\n", 2},
      {"only the one empty line after a block is its own", block("A") + "\n \n", "A|1,2,3|1|G2\n",
       2},
      {"byte order mark before the first name line",
       "\xEF\xBB\xBF" + block("A") + "Link: \"A\" \"A\"\n\n", "A|1,2,3|1|G2\nlink A|A\n", 1},
      {"byte order mark alone", "\xEF\xBB\xBF", "", 0},
      {"a byte order mark elsewhere is text", block("A") + "\xEF\xBB\xBFName: B\n",
       "A|1,2,3|1|G2\n", 1},
      {"text after the closing quote", twoBlocks + "Link: \"A\" \"B\" -- old route\n",
       ab + "link A|B\n", 0},
      {"duplicate names and positions outside the sector",
       block("A", "M0", "(900,900,-900)") + block("A") + "Link: \"A\" \"A\"\n",
       "A|900,900,-900|1|M0\nA|1,2,3|1|G2\nlink A|A\n", 0},
  };
  for (const auto& c : cases) {
    const auto loaded = loadText(c.text);
    EXPECT_EQ(summary(loaded), c.expected) << c.what;
    EXPECT_EQ(countNoMatch(loaded.diagnostics), c.noMatch) << c.what;
  }
}

// One text that must be refused, with what the error has to say about it. The line is counted from
// 1 over the whole text, whatever kinds of line ends it mixes.
struct BadFile {
  const char* what;
  std::string text;
  Error::Kind kind;
  std::uint64_t line;
  // For a malformed line this is the line without its end; for a refused one it is just the part
  // at fault, such as a type, a number or a name. It is nullopt where the error carries no value,
  // as for UTF-16 text.
  std::optional<std::string> value;
  // A piece the message must contain. Left out, it checks nothing, since an empty string is found
  // in any message.
  std::string inMessage = {};
};

// Loads the text and compares each part of the error with the case. The trace adds the case's
// description to a failed check, as the tables call this in a loop.
void expectRefused(const BadFile& c) {
  SCOPED_TRACE(c.what);
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  std::ostringstream diagnostics;
  MersenneSource random(3);
  try {
    loadDataText(c.text, "bad.dat", testing::testParams(), random, diagnostics, systems, jumps);
    ADD_FAILURE() << "loaded without error";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), c.kind) << e.what();
    EXPECT_EQ(e.file(), "bad.dat");
    EXPECT_EQ(e.line(), c.line) << e.what();
    EXPECT_EQ(e.value(), c.value) << e.what();
    EXPECT_NE(e.message().find(c.inMessage), std::string::npos) << e.what();
  }
  // The lists must stay empty even if good blocks came before the bad line, so a caller never sees
  // half a sector.
  EXPECT_TRUE(systems.empty());
  EXPECT_TRUE(jumps.empty());
  // Refused before anything was read: no system was made, no line reported.
  if (c.line == 1 || c.inMessage.starts_with("not a sector data file")) {
    EXPECT_EQ(diagnostics.str(), "");
  }
}

// Many of these lines do hold a triple that findCoordinates would return. They are refused because
// something touches it: "(-3,9,-9)" would otherwise load as 3,9,-9 and move the system without a
// word.
TEST(LoadDataText, MalformedBlockNamesItsLine) {
  const auto kMalformed = Error::Kind::kMalformedInput;
  const std::string first = block("A");  // lines 1-5
  const std::vector<BadFile> cases = {
      {"blanks inside the triple", first + block("B", "G2", "(1, 2, 3)"), kMalformed, 7,
       "Coordinates: (1, 2, 3)"},
      {"minus before y", block("B", "G2", "(1,-2,3)"), kMalformed, 2, "Coordinates: (1,-2,3)"},
      {"minus before x", first + block("B", "G2", "(-3,9,-9)"), kMalformed, 7,
       "Coordinates: (-3,9,-9)"},
      {"plus before x", block("B", "G2", "(+3,9,-9)"), kMalformed, 2, "Coordinates: (+3,9,-9)"},
      {"decimal x", block("B", "G2", "(3.5,9,-9)"), kMalformed, 2, "Coordinates: (3.5,9,-9)"},
      {"hexadecimal x", block("B", "G2", "(0x10,9,-9)"), kMalformed, 2, "Coordinates: (0x10,9,-9)"},
      {"minus sign of another script before x", block("B", "G2", "(\u22123,9,-9)"), kMalformed, 2,
       "Coordinates: (\u22123,9,-9)"},
      {"decimal z", block("B", "G2", "(3,9,-9.5)"), kMalformed, 2, "Coordinates: (3,9,-9.5)"},
      {"exponent after z", block("B", "G2", "(3,9,9e2)"), kMalformed, 2, "Coordinates: (3,9,9e2)"},
      {"a fourth coordinate", block("B", "G2", "(3,9,9,4)"), kMalformed, 2,
       "Coordinates: (3,9,9,4)"},
      {"a word glued to the triple", block("B", "G2", "sector7,8,9"), kMalformed, 2,
       "Coordinates: sector7,8,9"},
      {"only two coordinates", block("B", "G2", "(1,2)"), kMalformed, 2, "Coordinates: (1,2)"},
      {"z with two minus signs", block("B", "G2", "(1,2,--3)"), kMalformed, 2,
       "Coordinates: (1,2,--3)"},
      {"x beyond 64 bits", block("B", "G2", "(9223372036854775808,1,1)"), kMalformed, 2,
       "Coordinates: (9223372036854775808,1,1)"},
      {"z below 64 bits", block("B", "G2", "(1,1,-9223372036854775809)"), kMalformed, 2,
       "Coordinates: (1,1,-9223372036854775809)"},
      {"star count without the blank", "Name: B\nCoordinates: (1,2,3)\nNumber of Stars:1\n",
       kMalformed, 3, "Number of Stars:1"},
      {"star count beyond 64 bits",
       "Name: B\nCoordinates: (1,2,3)\nNumber of Stars: 99999999999999999999\n", kMalformed, 3,
       "Number of Stars: 99999999999999999999"},
      {"spectral types line misspelt",
       "Name: B\r\nCoordinates: (1,2,3)\r\nNumber of Stars: 1\r\nSpectral types: G2\r\n",
       kMalformed, 4, "Spectral types: G2"},
      {"file ends after the name line", first + "Name: B", kMalformed, 6, "Name: B"},
      {"file ends after the star count line",
       first + "Name: B\rCoordinates: (1,2,3)\rNumber of Stars: 1\r", kMalformed, 6, "Name: B"},
  };
  for (const auto& c : cases)
    expectRefused(c);
}

// Hand edits that would lose a system or a jump without a word, files in other encodings and files
// of other kinds: each is refused with the file and the line, and nothing of it is kept.
TEST(LoadDataText, RefusesSpoiltLinesOtherEncodingsAndOtherFiles) {
  const auto kMalformed = Error::Kind::kMalformedInput;
  const auto kRefused = Error::Kind::kRefusedInput;
  const std::string first = block("A");  // lines 1-5
  const std::string outside = "outside any block";
  const std::string notALink = "not a link line";
  const std::string notData = "not a sector data file";
  // Puts a zero byte after each ASCII character, which is how little-endian UTF-16 stores it,
  // behind any bytes already passed in wide, such as a byte order mark.
  const auto utf16le = [](std::string_view ascii, std::string wide = {}) {
    for (const char c : ascii)
      wide += std::string{c, '\0'};
    return wide;
  };
  // A spoilt name line is itself no error, as it could be a note; the coordinates line after it
  // gives it away, so that is the line named. A name holding `" "` is refused because a link line
  // could not be split at the right place. Texts with zero bytes give their length, or they would
  // end at the first one. The UTF-32 mark begins with the two bytes of the UTF-16 one, so the
  // longer mark has to be told apart from the shorter.
  const std::vector<BadFile> cases = {
      {"blank before Name:", fmt::format(" {}", block("B")), kMalformed, 2, "Coordinates: (1,2,3)",
       outside},
      {"lower-case name:", fmt::format("{}name{}", first, block("B").substr(4)), kMalformed, 7,
       "Coordinates: (1,2,3)", outside},
      {"misspelt Name:", fmt::format("{}Nmae{}", first, block("B").substr(4)), kMalformed, 7,
       "Coordinates: (1,2,3)", outside},
      {"a second spectral types line", first + "spectral TYPES : M0\n", kMalformed, 6,
       "spectral TYPES : M0", outside},
      {"a stray star count line", first + "\tNumber of Stars: 2\n", kMalformed, 6,
       "\tNumber of Stars: 2", outside},
      {"link without its closing quote", first + "Link: \"A\" \"A\n", kMalformed, 6,
       "Link: \"A\" \"A", notALink},
      {"link in lower case", first + "link: \"A\" \"A\"\n", kMalformed, 6, "link: \"A\" \"A\"",
       notALink},
      {"link with blanks around its label", first + " LINK : \"A\" \"A\"\r\n", kMalformed, 6,
       " LINK : \"A\" \"A\"", notALink},
      {"link without the blank", first + "Link:\"A\" \"A\"\n", kMalformed, 6, "Link:\"A\" \"A\"",
       notALink},
      {"link without quotes", first + "Link: A A\n", kMalformed, 6, "Link: A A", notALink},
      {"a name holding \" \"", first + block("a\" \"b"), kRefused, 6, "a\" \"b", "\" \""},
      {"a link of three names", first + block("B") + "Link: \"A\" \"B\" \"A\"\n", kRefused, 11,
       "A\" \"B", "\" \""},
      {"UTF-16 with its byte order mark", utf16le(first, "\xFF\xFE"), kMalformed, 1, std::nullopt,
       "saved as UTF-16"},
      {"big-endian UTF-16", std::string("\xFE\xFF\0N\0a", 6), kMalformed, 1, std::nullopt,
       "saved as UTF-16"},
      {"UTF-16 without a byte order mark", utf16le(first), kMalformed, 1, std::nullopt,
       "saved as UTF-16"},
      {"UTF-32 with its byte order mark", std::string("\xFF\xFE\0\0N\0\0\0", 8), kMalformed, 1,
       std::nullopt, "saved as UTF-32"},
      {"an SVG map", "<?xml version=\"1.0\"?>\n<svg>\n</svg>\n", kMalformed, 1,
       "<?xml version=\"1.0\"?>", notData},
      {"a note after empty lines", "\n \n\tsystems to add:\r\n- Name S000\n", kMalformed, 3,
       "\tsystems to add:", notData},
      {"a binary file", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), kMalformed, 1, "\x89PNG",
       notData},
  };
  for (const auto& c : cases)
    expectRefused(c);
}

TEST(LoadDataText, RefusesWhatTheMapCannotDraw) {
  const auto kRefused = Error::Kind::kRefusedInput;
  const auto kMalformed = Error::Kind::kMalformedInput;
  const std::string first = block("A");  // lines 1-5
  const std::vector<BadFile> cases = {
      {"more types than stars", first + block("B", "G2, M0", "(1,2,3)", 1), kRefused, 8, "1"},
      {"fewer types than stars", first + block("B", "G2", "(1,2,3)", 3), kRefused, 8, "3"},
      {"bright giant", block("B", "K0II"), kRefused, 4, "K0II"},
      {"giant of class A", block("B", "M0, A0III", "(1,2,3)", 2), kRefused, 4, "A0III"},
      {"numeral V", block("B", "G2V"), kRefused, 4, "G2V"},
      {"unknown class", block("B", "X9"), kRefused, 4, "X9"},
      {"empty type", block("B", ""), kRefused, 4, ""},
      {"types joined by a bare comma", block("B", "G2,M0"), kRefused, 4, "G2,M0"},
      {"trailing blank in a type", block("B", "G2 "), kRefused, 4, "G2 "},
      {"x too far out to draw exactly", first + block("B", "G2", "(4503599627370497,2,3)"),
       kRefused, 7, "4503599627370497"},
      {"z too far out to draw exactly", block("B", "G2", "(1,2,-4503599627370497)"), kRefused, 2,
       "-4503599627370497"},
      {"link to a missing system", first + "Link: \"A\" \"Z\"\n", kRefused, 6, "Z"},
      {"link from a missing system", first + "Link: \"Y\" \"A\"\n", kRefused, 6, "Y"},
      {"the first problem in the file is named", first + "Link: \"A\" \"Z\"\n" + block("B", "X9"),
       kRefused, 6, "Z"},
      {"a malformed block wins over any refusal", block("B", "X9") + "Name: C\n", kMalformed, 6,
       "Name: C"},
  };
  for (const auto& c : cases)
    expectRefused(c);
}

// Each line that is skipped is reported with its number, so that it can be found in the file.
TEST(LoadDataText, NoMatchLinesCarryTheirLineNumbers) {
  const auto loaded = loadText("notes\r\n\r\n" + block("A") + "\n(1,2,3)\rLink: \"A\" \"A\"\n\n");
  EXPECT_EQ(loaded.diagnostics,
            "No Match (line 1)\nNo Match (line 2)\nNo Match (line 8)\nNo Match (line 9)\n"
            "No Match (line 11)\n");
  EXPECT_EQ(loaded.systems.size(), 1u);
  EXPECT_EQ(loaded.jumps.size(), 1u);
}

// A file whose last line has no line end may have been cut short in that line: it loads, with a
// warning naming the line. A last line that ends, or is blank, gives none.
TEST(LoadDataText, WarnsOfALastLineWithoutItsLineEnd) {
  // Cut in the middle of K0III, the text still ends in K0I, which loads as a type of its own. The
  // missing line end is then the one sign that something was lost.
  const std::string cut = "Name: A\nCoordinates: (1,2,3)\nNumber of Stars: 1\nSpectral Types: K0I";
  const struct {
    const char* what;
    std::string text;
    std::string warning;
  } cases[] = {
      {"a written file", block("A") + "Link: \"A\" \"A\"\n\n", ""},
      {"a written empty sector", "\n", ""},
      {"an empty text", "", ""},
      {"a byte order mark alone", "\xEF\xBB\xBF", ""},
      {"lone carriage returns",
       "Name: A\rCoordinates: (1,2,3)\rNumber of Stars: 1\r"
       "Spectral Types: G2\r",
       ""},
      {"trailing blanks without a line end", block("A") + "  \t", ""},
      {"spectral types cut short", cut,
       "test.dat:4: the last line has no line end, so the file may have been cut short there: "
       "\"Spectral Types: K0I\""},
      {"a link line last", block("A") + "Link: \"A\" \"A\"",
       "test.dat:6: the last line has no line end, so the file may have been cut short there: "
       "\"Link: \"A\" \"A\"\""},
      {"a note last", block("A") + "\r\nnote",
       "test.dat:7: the last line has no line end, so "
       "the file may have been cut short there: \"note\""},
  };
  for (const auto& c : cases) {
    const auto loaded = loadText(c.text);
    EXPECT_EQ(loaded.warning, c.warning) << c.what;
  }
}

// Every way of cutting a written file short is refused, warned of, or falls between two lines
// (where the file is one a user could have written).
TEST(LoadDataText, AFileCutShortIsNeverLoadedWithoutAWord) {
  const std::string whole = block("S000", "K0III, M9", "(3,9,-9)", 2) + block("S001", "G2") +
                            block("S002", "WD", "(12,4,10)") + "Link: \"S000\" \"S001\"\n" +
                            "Link: \"S001\" \"S002\"\n\n";
  // Starts at 1 and stops one short of the full size, so each text is a real cut: neither empty
  // nor whole.
  for (std::size_t size = 1; size < whole.size(); ++size) {
    const std::string text = whole.substr(0, size);
    try {
      const auto loaded = loadText(text);
      // A cut directly after a line feed may load without a warning, for instance after a complete
      // block. Any other cut leaves part of a line, and if that loads, it must be warned of.
      if (text.back() != '\n') {
        EXPECT_NE(loaded.warning, "") << "cut at " << size;
      }
    } catch (const Error& e) {
      // A refusal counts as a word to the user only if it says where to look, so file and line are
      // both required.
      EXPECT_EQ(e.file(), "test.dat");
      EXPECT_TRUE(e.line().has_value()) << e.what();
    }
  }
}

TEST(LoadDataText, BuildsEachSystemWithTheGeneratingConstructorFirst) {
  // The ranges leave a single cell, (1,1,0), for the generated position. The block says (5,6,7),
  // so the map position checked below can come only from the file, and lying outside these ranges
  // does not stop it.
  MapParameters params;
  params.maxX = 1;
  params.maxY = 1;
  params.minZ = 0;
  params.maxZ = 0;
  // Position, one star, and that star down to the fourth level: a neutron star.
  testing::ScriptedRandom random({{1, 1, 1},
                                  {1, 1, 1},
                                  {0, 0, 0},
                                  {1, 1000, 1},
                                  {1, 100, 100},
                                  {1, 1000, 1000},
                                  {1, 100, 100},
                                  {1, 10, 1}});
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  std::ostringstream diagnostics;
  // The count goes on across tests, so only the difference before and after the load means
  // anything.
  const auto before = StarSystem::constructedCount();

  loadDataText(block("Kept", "WD", "(5,6,7)") + "\n", "x.dat", params, random, diagnostics, systems,
               jumps);

  // The script must be used up exactly. A loader that skipped the generating step, or drew once
  // more or less, would change what any later draw from the same source gives.
  EXPECT_TRUE(random.finished());
  // One block leads to one counted construction, so the system is made once and then filled in.
  EXPECT_EQ(StarSystem::constructedCount(), before + 1);
  EXPECT_EQ(diagnostics.str(), "Made a neutron star\nNo Match (line 6)\n");
  ASSERT_EQ(systems.size(), 1u);
  EXPECT_EQ(systems[0].name, "Kept");
  EXPECT_EQ(systems[0].stars, std::vector<std::string>{"WD"});
  EXPECT_EQ(systems[0].mapPos, (CellPos{5, 6}));
  // The system keeps the address of the caller's parameters and not a copy, so they have to
  // outlive the systems loaded with them.
  EXPECT_EQ(systems[0].mParams, &params);
}

TEST(LoadDataText, HandlesTenMegabyteLines) {
  const std::string huge(10'000'000, '7');
  expectRefused({"huge coordinate", block("A", "G2", "(" + huge + ",1,1)"),
                 Error::Kind::kMalformedInput, 2, "Coordinates: (" + huge + ",1,1)"});
  // The name, both ends of the link and a stray last line are all huge. Only the last line is
  // skipped, as it is neither part of a block nor a link, so one report is expected.
  const auto loaded =
      loadText(block("N" + huge) + "Link: \"N" + huge + "\" \"N" + huge + "\"\n" + huge + "\n");
  ASSERT_EQ(loaded.systems.size(), 1u);
  EXPECT_EQ(loaded.systems[0].name.size(), huge.size() + 1);
  EXPECT_EQ(loaded.jumps.size(), 1u);
  EXPECT_EQ(countNoMatch(loaded.diagnostics), 1);
}

// Gives each test a directory of its own. The process id and the test's name are in its path, so
// tests run side by side in several processes do not get in each other's way.
class LoadDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           fmt::format("corv-load-{}-{}", ::getpid(),
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  // Runs after a failed assertion as well, so the directory goes away even when a test stops
  // early.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_F(LoadDataFile, ReadsAFileFromDisk) {
  const auto path = (dir_ / "sector.dat").string();
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before it is loaded. Binary mode keeps the line ends as written.
  std::ofstream(path, std::ios::binary) << block("A") << block("B") << "Link: \"A\" \"B\"\n\n";
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  std::ostringstream diagnostics;
  MersenneSource random(5);
  auto& result = loadData(path, testing::testParams(), random, diagnostics, systems, jumps);
  // The returned reference is the caller's own vector, not a second list.
  EXPECT_EQ(&result, &systems);
  EXPECT_EQ(systems.size(), 2u);
  EXPECT_EQ(jumps, (std::vector<Jump>{{"A", "B"}}));
  EXPECT_EQ(diagnostics.str(), "No Match (line 12)\n");
}

TEST_F(LoadDataFile, CannotOpenIsItsOwnErrorAfterTheLine) {
  // A FIFO without a writer must be refused at once, not waited on.
  const auto fifo = (dir_ / "fifo.dat").string();
  // The owner may read and write the FIFO, so its permissions are not what gets it refused.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Three ways to fail: nothing at the path, a directory, and a FIFO. The last two do exist, so
  // checking that the path is there would not be enough.
  for (const auto& path : {(dir_ / "missing.dat").string(), dir_.string(), fifo}) {
    std::vector<StarSystem> systems;
    std::vector<Jump> jumps;
    std::ostringstream diagnostics;
    testing::ScriptedRandom random;  // no draw may happen
    try {
      loadData(path, testing::testParams(), random, diagnostics, systems, jumps);
      ADD_FAILURE() << path << " loaded";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kCannotOpenInput) << e.what();
      EXPECT_EQ(e.file(), path);
    }
    // The message goes to the diagnostics stream as well as the error being thrown, and nothing
    // else may be written there.
    EXPECT_EQ(diagnostics.str(), "Unable to open file\n");
    EXPECT_TRUE(systems.empty());
  }
}

}  // namespace
}  // namespace corv
