/*
 * Runs writeCsvSector on small hand-made sectors and on one of 70001 systems, then compares the
 * committed file with the expected text. Where no notes or factions are needed and no error is
 * expected, csvText does the writing and reading back; the other tests do these steps themselves.
 * The expected rows fix three layers that act on one another: the quoting of names inside the
 * jumps field, the apostrophe before text a spreadsheet would take for a formula, and the CSV
 * quoting around the whole field.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error.h"
#include "common/output_file.h"
#include "factions/faction_list.h"
#include "sectordata/csv/write_csv.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

// The table's first bytes: UTF-8's byte order mark, then the header row.
const std::string kHeader =
    "\xEF\xBB\xBF"
    "name,x,y,z,stars,habitable,jumps,gm_notes,player_notes\r\n";

std::string csvText(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps) {
  testing::TempDir dir;
  OutputFile out(dir.file("sector.csv"));
  writeCsvSector(out, systems, jumps);
  // The file is read only after commit. An OutputFile that goes out of scope without it leaves
  // nothing in the directory, as the refusal test below checks.
  out.commit();
  return testing::readFile(dir / "sector.csv");
}

TEST(CsvSector, QuotesOnlyFieldsThatNeedItAndListsJumpsAtBothEnds) {
  const std::vector<StarSystem> systems = {
      makeSystem("Plain", 3, 7, -2, {"M0", "K0III"}), makeSystem("Comma, Inc.", 4, 7, 0, {"G2"}),
      makeSystem("Say \"hi\"", 1, 1, 1, {"WD"}), makeSystem("Line\r\nbreak", 2, 2, 2, {"F5"}),
      makeSystem("Plain", 9, 9, 9, {"M1"})};  // a repeated name: its jumps go to the first
  // A jump is listed in the rows of both its ends, and a row keeps the order of this list: "Plain"
  // shows its jump to "Comma, Inc." before the one to "Say "hi"".
  const std::vector<Jump> jumps = {
      {"Plain", "Comma, Inc."}, {"Say \"hi\"", "Plain"}, {"Comma, Inc.", "Line\r\nbreak"}};
  // The number after a jump's name is the straight-line distance rounded to a whole number: from
  // (3,7,-2) to (4,7,0) it is the root of 1 + 0 + 4, about 2.24, written as 2. Quotes in a name
  // are doubled twice there, once for the quoted name inside the list and once for the CSV field
  // around it.
  EXPECT_EQ(
      csvText(systems, jumps),
      kHeader +
          "Plain,3,7,-2,M0 K0III,true,\"Comma, Inc. (2); \"\"Say \"\"\"\"hi\"\"\"\"\"\" (7)\",,\r\n"
          "\"Comma, Inc.\",4,7,0,G2,true,\"Plain (2); Line\r\nbreak (6)\",,\r\n"
          "\"Say \"\"hi\"\"\",1,1,1,WD,false,Plain (7),,\r\n"
          "\"Line\r\nbreak\",2,2,2,F5,true,\"Comma, Inc. (6)\",,\r\n"
          "Plain,9,9,9,M1,false,,,\r\n");
  EXPECT_EQ(csvText({}, {}), kHeader);
}

// Spreadsheets (LibreOffice's import dialog, Excel) take a CSV file for UTF-8 by its byte order
// mark; without it they guess the system's 8-bit code page and show "Ümlaut" as "Ãœmlaut".
TEST(CsvSector, BeginsWithTheUtf8ByteOrderMarkOnlyOnce) {
  const std::string text =
      csvText({makeSystem("\xC3\x9Cmlaut \xE6\xBC\xA2\xE5\xAD\x97", 1, 1, 0, {"G2"})}, {});
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBFname,x,")) << text.substr(0, 8);
  // The search starts at byte 1 to pass over the mark at byte 0.
  EXPECT_EQ(text.find("\xEF\xBB\xBF", 1), std::string::npos);
  EXPECT_EQ(text.substr(kHeader.size()),
            "\xC3\x9Cmlaut \xE6\xBC\xA2\xE5\xAD\x97,1,1,0,G2,true,,,\r\n");
}

// Each name is linked with "Next" one cell away: the name's own field, then the jumps field of
// "Next", as the file holds them (CSV quoting included).
TEST(CsvSector, FormulasAreDefusedAndJumpNamesQuotedWhereTheyWouldSplit) {
  // A name that starts with =, +, -, @, an apostrophe, a tab or a carriage return gets an
  // apostrophe in front. In the jumps field a name is put in quotes if it could be misread there:
  // "x (7)" would look like a system x at distance 7, and the semicolon in "A &amp; B" like the
  // end of an entry. Such a field then begins with a quote, so "+SUM(1,2)" gets no apostrophe
  // there, while "-2" needs no quotes and does get one.
  const struct {
    std::string name;
    std::string nameField;
    std::string jumpsField;
  } cases[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0 (1)"},
      {"+SUM(1,2)", "\"'+SUM(1,2)\"", "\"\"\"+SUM(1,2)\"\" (1)\""},
      {"@HYPERLINK", "'@HYPERLINK", "'@HYPERLINK (1)"},
      {"-2", "'-2", "'-2 (1)"},
      {"'Tis", "''Tis", "''Tis (1)"},
      {"\tTab", "'\tTab", "'\tTab (1)"},
      {"\rReturn", "\"'\rReturn\"", "\"'\rReturn (1)\""},
      {"Semi; colon (3)", "Semi; colon (3)", "\"\"\"Semi; colon (3)\"\" (1)\""},
      {"x (7)", "x (7)", "\"\"\"x (7)\"\" (1)\""},
      {"Say \"hi\"", "\"Say \"\"hi\"\"\"", "\"\"\"Say \"\"\"\"hi\"\"\"\"\"\" (1)\""},
      {"A &amp; B", "A &amp; B", "\"\"\"A &amp; B\"\" (1)\""},
      {"Mid=dle-", "Mid=dle-", "Mid=dle- (1)"},
  };
  for (const auto& c : cases) {
    const std::string text =
        csvText({makeSystem(c.name, 1, 1, 0, {"G2"}), makeSystem("Next", 2, 1, 0, {"G2"})},
                {{c.name, "Next"}});
    const std::string nextRow = "Next,2,1,0,G2,true," + c.jumpsField + ",,\r\n";
    // Cuts off the header row, which ends at the first CRLF.
    EXPECT_EQ(text.substr(text.find("\r\n") + 2),
              c.nameField + ",1,1,0,G2,true,Next (1),,\r\n" + nextRow)
        << c.name;
  }
  // Only the first entry of the field decides the apostrophe.
  EXPECT_EQ(csvText({makeSystem("A", 1, 1, 0, {"G2"}), makeSystem("=B", 2, 1, 0, {"G2"}),
                     makeSystem("-C", 3, 1, 0, {"G2"})},
                    {{"A", "=B"}, {"A", "-C"}, {"=B", "-C"}}),
            kHeader +
                "A,1,1,0,G2,true,'=B (1); -C (2),,\r\n"
                "'=B,2,1,0,G2,true,A (1); -C (1),,\r\n"
                "'-C,3,1,0,G2,true,A (2); =B (1),,\r\n");
}

TEST(CsvSector, NotesAreTwoPlainTextColumns) {
  const std::vector<StarSystem> systems = {makeSystem("A", 1, 1, 0, {"G2"}),
                                           makeSystem("B", 2, 1, 0, {"M0"}),
                                           makeSystem("C", 3, 1, 0, {"M0"})};
  // Notes are keyed by the system's index and hold the GM's text first, then the players'. B, at
  // index 1, has no entry and gets two empty fields. Markup stays as it is, a lone line feed is
  // enough to need quotes, and a note that looks like a formula gets the apostrophe too.
  const SectorNotes notes = {{0, {"<b>Trap</b>, \"armed\"\nline two", "=SUM(A1)"}},
                             {2, {"", "players only"}}};
  testing::TempDir dir;
  OutputFile out(dir.file("sector.csv"));
  writeCsvSector(out, systems, {}, &notes);
  out.commit();
  EXPECT_EQ(testing::readFile(dir / "sector.csv"),
            kHeader +
                "A,1,1,0,G2,true,,\"<b>Trap</b>, \"\"armed\"\"\nline two\",'=SUM(A1)\r\n"
                "B,2,1,0,M0,false,,,\r\n"
                "C,3,1,0,M0,false,,,players only\r\n");
}

// The faction column comes with factions only, last, quoted and defused as names are.
TEST(CsvSector, FactionsAreALastColumnWithTheNamesRules) {
  std::vector<StarSystem> systems;
  for (const char* name : {"A", "B", "C", "D", "E"})
    systems.push_back(makeSystem(name, 1, 1, 0, {"M0"}));
  FactionList factions(4);  // E lies beyond the membership: of no faction
  // What add returns is the faction that assign gives to the system at that index. D, at index 3,
  // lies inside the membership but is never assigned, so its field stays empty like E's.
  factions.assign(0, factions.add({"Plain Compact", "#ff0000", 3, false}));
  factions.assign(1, factions.add({"=HYPERLINK(\"x\")", "#00ff00", 3, false}));
  factions.assign(2, factions.add({"Comma, \"Quote\"", "#0000ff", 3, true}));
  const SectorNotes notes = {{0, {"gm", "players"}}};
  testing::TempDir dir;
  OutputFile out(dir.file("sector.csv"));
  writeCsvSector(out, systems, {}, &notes, &factions);
  out.commit();
  EXPECT_EQ(testing::readFile(dir / "sector.csv"),
            "\xEF\xBB\xBF"
            "name,x,y,z,stars,habitable,jumps,gm_notes,player_notes,faction\r\n"
            "A,1,1,0,M0,false,,gm,players,Plain Compact\r\n"
            "B,1,1,0,M0,false,,,,\"'=HYPERLINK(\"\"x\"\")\"\r\n"
            "C,1,1,0,M0,false,,,,\"Comma, \"\"Quote\"\"\"\r\n"
            "D,1,1,0,M0,false,,,,\r\n"
            "E,1,1,0,M0,false,,,,\r\n");

  // Without factions, the table is as it was: no column.
  const FactionList none(5);
  OutputFile plain(dir.file("plain.csv"));
  // A list that holds no factions must give the same bytes as passing no list, which is what
  // csvText does.
  writeCsvSector(plain, systems, {}, nullptr, &none);
  plain.commit();
  EXPECT_EQ(testing::readFile(dir / "plain.csv"), csvText(systems, {}));
  EXPECT_TRUE(csvText(systems, {}).starts_with(kHeader));
}

TEST(CsvSector, RefusesInvalidUtf8AndUnknownJumpNames) {
  testing::TempDir dir;
  const struct {
    std::vector<StarSystem> systems;
    std::vector<Jump> jumps;
    std::string value;
  } cases[] = {
      {{makeSystem("Bad\xff", 1, 1, 1, {"G2"})}, {}, "Bad\\xFF"},
      {{makeSystem("A", 1, 1, 1, {"G2"})}, {{"A", "B"}}, "B"},
  };
  for (const auto& c : cases) {
    OutputFile out(dir.file("sector.csv"));
    try {
      writeCsvSector(out, c.systems, c.jumps);
      ADD_FAILURE() << "wrote " << c.value;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue) << e.what();
      EXPECT_EQ(e.file(), dir.file("sector.csv"));
      EXPECT_EQ(e.value(), c.value);
    }
  }
  EXPECT_TRUE(dir.fileNames().empty());
}

// Large tables are formatted a slice at a time, each slice in two halves on two threads.
TEST(CsvSector, LargeTablesKeepTheirRowOrderAndReportTheFirstBadName) {
  std::vector<StarSystem> systems;
  // x runs from 1 to 900 and y goes up by one after every 900 systems. N70000 has 70000 = 77 * 900
  // + 700, so it stands at (701,78), and its distance to N0 at (1,1) is the root of 700² + 77²,
  // about 704.2.
  for (int i = 0; i < 70001; ++i)
    systems.push_back(makeSystem(fmt::format("N{}", i), 1 + i % 900, 1 + i / 900, 0, {"G2"}));
  const std::vector<Jump> jumps = {{"N0", "N70000"}, {"N40000", "N0"}};
  const std::string text = csvText(systems, jumps);
  std::vector<std::string> rows;
  // Splitting at CRLF gives whole rows because no name here holds a line break. The header is
  // rows[0], so system i is found in rows[i + 1].
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    rows.push_back(text.substr(at, end - at));
  ASSERT_EQ(rows.size(), systems.size() + 1);
  for (std::size_t i = 0; i < systems.size(); ++i)
    ASSERT_EQ(rows[i + 1].substr(0, rows[i + 1].find(',')), systems[i].name);
  EXPECT_EQ(rows[1], "N0,1,1,0,G2,true,N70000 (704); N40000 (402),,");
  EXPECT_EQ(rows[40001], "N40000,401,45,0,G2,true,N0 (402),,");
  EXPECT_EQ(rows[70001], "N70000,701,78,0,G2,true,N0 (704),,");

  testing::TempDir dir;
  systems[60000].name = "Late\xff";
  systems[20000].name = "Early\xfe";
  // Both names are bad in the first pass, and the lower row must be the one reported, whichever
  // thread comes to its bad name first. Row 20000 is then mended, so the second pass must find the
  // later one.
  for (const char* expected : {"Early\\xFE", "Late\\xFF"}) {
    OutputFile out(dir.file("sector.csv"));
    try {
      writeCsvSector(out, systems, {});
      ADD_FAILURE() << "wrote " << expected;
    } catch (const Error& e) {
      EXPECT_EQ(e.value(), expected);
    }
    systems[20000].name = "Early";
  }
}

}  // namespace
}  // namespace corv
