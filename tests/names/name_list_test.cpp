/*
 * Checks how a text becomes a NameList and how a bad line is reported. Good input yields the names
 * in the order of their lines, together with the file name passed in. Bad input throws an Error of
 * kind kRefusedInput that carries file, line, message and offending value. The last test goes
 * through readNameList, which adds the reading from disk and its own refusal.
 */
#include "names/name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error.h"
#include "support/process.h"

namespace corv {
namespace {

using Names = std::vector<std::string>;

// The text mixes a byte order mark with CRLF, LF and lone CR line ends. A # opens a comment only
// as the first visible character, so "Tau #3" keeps its own.
TEST(NameList, OneNameALineWithBlankLinesAndCommentsSkipped) {
  const std::string text =
      "\xEF\xBB\xBF# my sector\n"
      "Vega\r\n"
      "\n"
      "  \t \n"
      "   # indented comment\n"
      "New Avalon\r"
      "Ærøskøbing\n"
      "Tau #3";  // no line end at the end
  const NameList list = parseNameList(text, "names.txt");
  EXPECT_EQ(list.file, "names.txt");
  EXPECT_EQ(list.names, (Names{"Vega", "New Avalon", "Ærøskøbing", "Tau #3"}));
  EXPECT_TRUE(parseNameList("", "empty.txt").names.empty());
  EXPECT_TRUE(parseNameList("# only\n\n", "c.txt").names.empty());
}

struct Refusal {
  std::string text;
  std::uint64_t line;
  std::string message;  // a part of it
  // The line without its line end but with its outer blanks; bytes that are not UTF-8 appear as
  // \xFF escapes.
  std::string value;
};

TEST(NameList, RefusesWhatCannotBeANameNamingItsLine) {
  const Refusal cases[] = {
      {"Vega\nSol\n\xFF\xFEx\n", 3, "not valid UTF-8", "\\xFF\\xFEx"},
      {"Vega\n  Sol\n", 2, "begins with whitespace", "  Sol"},
      {"Vega\r\n\r\nSol \r\n", 3, "ends with whitespace", "Sol "},
      {"Vega\nA\" \"B\n", 2, "double quote, blank, double quote", "A\" \"B"},
      {"Vega\nV\x01ga\n", 2, "control character", "V\x01ga"},
      {"Vega\n# c\nSol\nVega\n", 4, "stands on line 1 already", "Vega"},
  };
  for (const Refusal& c : cases) {
    try {
      parseNameList(c.text, "names.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kRefusedInput);
      EXPECT_EQ(e.file(), "names.txt");
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
      EXPECT_EQ(e.value(), c.value);
    }
  }
}

TEST(NameList, ReadsAFileAndRefusesOneThatCannotBeRead) {
  testing::TempDir dir;
  EXPECT_EQ(readNameList(dir.write("n.txt", "Vega\nSol\n")).names, (Names{"Vega", "Sol"}));
  // The second path is the directory itself, which must be refused just like a missing file.
  for (const std::string& path : {dir.file("missing.txt"), dir.path().string()}) {
    try {
      readNameList(path);
      ADD_FAILURE() << "read " << path;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kRefusedInput);
      EXPECT_EQ(e.file(), path);
      EXPECT_NE(e.message().find("cannot read the list of names"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace corv
