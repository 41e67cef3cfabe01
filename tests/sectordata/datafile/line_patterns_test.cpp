/*
 * Pins down, with tables of lines and expected results, how the text of a sector data file is cut
 * into lines and how each kind of line is taken apart. LineCursor hands out one line at a time,
 * and the matchers return the wanted parts of a line or nullopt. Two helpers catch what the
 * matchers let slip: touchesNumberText tells whether a triple was cut out of a longer text, and
 * labelOf knows a label even where the strict matcher refuses the line. The last test runs the
 * matchers on lines of about ten million characters and more.
 */
#include "sectordata/datafile/line_patterns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sectordata/datafile/text_lines.h"

namespace corv {
namespace {

using std::nullopt;
using Lines = std::vector<std::string>;

Lines allLines(std::string_view text) {
  LineCursor cursor(text);
  Lines lines;
  // The loop ends at nullopt, which is not the same as an empty line: a text of one line feed
  // gives one empty line.
  while (auto line = cursor.next())
    lines.emplace_back(*line);
  return lines;
}

TEST(LineCursor, EndsLinesAtLfCrLfAndLoneCr) {
  struct Case {
    std::string text;
    Lines lines;
  };
  // A line end closes a line and does not open another, so "a\nb\n" has two lines. The case with a
  // nul byte gives its length, because a string built from the bare literal would stop at that
  // byte.
  const std::vector<Case> cases = {
      {"", {}},
      {"\n", {""}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},  // a lone CR, then a CRLF
      {"a\n\rb", {"a", "", "b"}},    // LF then CR is two line ends
      {"last line without end", {"last line without end"}},
      {std::string("nul\0inside\n", 11), {std::string("nul\0inside", 10)}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(allLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(LineCursor, CountsLinesFromOne) {
  LineCursor cursor("a\r\nb\rc");
  EXPECT_EQ(cursor.lineNumber(), 0u);
  cursor.next();
  cursor.next();
  cursor.next();
  EXPECT_EQ(cursor.lineNumber(), 3u);
  EXPECT_EQ(cursor.next(), nullopt);
}

TEST(MatchNameLine, AnchoredAndSkipsOnlyLeadingWhitespace) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"Name: S000", "S000"},
      {"Name:S000", "S000"},
      {"Name:\tS000", "S000"},
      {"Name: \t \v\fS 0 0  ", "S 0 0  "},  // trailing blanks stay part of the name
      {"Name:", ""},
      {"Name:   ", ""},
      {" Name: S000", nullopt},
      {"name: S000", nullopt},
      {"NAME: S000", nullopt},
      {"Name S000", nullopt},
      {"The Name: S000", nullopt},
  };
  for (const auto& [line, expected] : cases) {
    const auto got = matchNameLine(line);
    // Going through an optional string keeps an empty name apart from no match: "Name:" matches
    // with nothing after it, while "Name S000" does not match.
    EXPECT_EQ(got ? std::optional<std::string>(*got) : nullopt, expected) << line;
  }
}

TEST(MatchLinkLine, TakesBothNamesGreedily) {
  using Names = std::optional<std::pair<std::string, std::string>>;
  // The first name runs to the last `" "` that still has a quote after it, and the second to the
  // last quote of the line. In `"a" "b" "c"` this makes the first name `a" "b` and the second `c`.
  // The opening quote cannot also close the first name, so `Link: " "x"` has no match.
  const std::vector<std::pair<std::string, Names>> cases = {
      {R"(Link: "S000" "S001")", {{"S000", "S001"}}},
      {R"(Link: "" "")", {{"", ""}}},
      {R"(Link: "S000" "S001" and more text)", {{"S000", "S001"}}},
      {R"(Link: "S000" "S001"tail")", {{"S000", "S001\"tail"}}},
      {R"(Link: "a" "b" "c")", {{"a\" \"b", "c"}}},
      {R"(Link: "a" "b" ")", {{"a", "b\" "}}},  // the last `" "` has no quote after it
      {R"(Link: "with blanks" "x y")", {{"with blanks", "x y"}}},
      {R"(Link: "S000" "S001)", nullopt},  // no closing quote
      {R"(Link: "S000")", nullopt},
      {R"(Link: " "x")", nullopt},
      {R"(Link:"S000" "S001")", nullopt},
      {R"(link: "S000" "S001")", nullopt},
      {R"( Link: "S000" "S001")", nullopt},
  };
  for (const auto& [line, expected] : cases) {
    const auto got = matchLinkLine(line);
    const Names gotNames =
        got ? Names({std::string(got->first), std::string(got->second)}) : nullopt;
    EXPECT_EQ(gotNames, expected) << line;
  }
}

TEST(FindCoordinates, FirstMatchAnywhereWithWholeDigitRuns) {
  using Triple = std::optional<std::vector<std::string>>;
  // x and y are bare digits, while z may have minus signs before its digits, even two. If a start
  // fails, the search goes on further right: "12,34,x 5,6,7" gives 5,6,7. A sign before x is
  // therefore dropped from the match, not refused, and a caller that cares must ask
  // touchesNumberText.
  const std::vector<std::pair<std::string, Triple>> cases = {
      {"Coordinates: (3,7,-2)", {{"3", "7", "-2"}}},
      {"Coordinates: (12,0,0)", {{"12", "0", "0"}}},
      {"anything [4,5,6] goes", {{"4", "5", "6"}}},
      {"4,5,6", {{"4", "5", "6"}}},
      {"Coordinates: (-4,5,6)", {{"4", "5", "6"}}},  // the search starts at the digits
      {"Coordinates: (1,2,--3)", {{"1", "2", "--3"}}},
      {"Coordinates: (1,2,3,4)", {{"1", "2", "3"}}},
      {"12,34,x 5,6,7", {{"5", "6", "7"}}},
      {"1x23,4,5", {{"23", "4", "5"}}},
      {"Coordinates: (4,-5,6)", nullopt},  // a minus before y leaves no match
      {"Coordinates: (1, 2, 3)", nullopt},
      {"Coordinates: (1,2)", nullopt},
      {"Coordinates: (1,2,-)", nullopt},
      {"Coordinates: (,2,3)", nullopt},
      {"", nullopt},
  };
  for (const auto& [line, expected] : cases) {
    const auto got = findCoordinates(line);
    const Triple gotTriple =
        got ? Triple({std::string(got->x), std::string(got->y), std::string(got->z)}) : nullopt;
    EXPECT_EQ(gotTriple, expected) << line;
  }
}

TEST(TouchesNumberText, ChecksBothNeighboursOfTheFirstTriple) {
  // Letters, digits, signs, dots, commas, underscores and bytes outside ASCII count as touching in
  // these cases; brackets, blanks, colons and semicolons do not. Without this check "(-4,5,6)"
  // would be read as 4,5,6 and "(4.5,5,6)" as 5,5,6.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Coordinates: (3,7,-2)", false},
      {"3,7,2", false},
      {"at [4,5,6] or so", false},
      {"x:4,5,6;", false},
      {"v2 (4,5,6)", false},  // "2 (" is no triple; the one found does not touch "v2"
      {"(-4,5,6)", true},
      {"(+4,5,6)", true},
      {"(4.5,5,6)", true},  // the triple found is "5,5,6"
      {"(0x10,5,6)", true},
      {"(_4,5,6)", true},
      {"(4,5,6.5)", true},
      {"(4,5,6e3)", true},
      {"(4,5,6-)", true},
      {"(4,5,6,7)", true},
      {"(1,4,5,6)", true},  // the triple found is "1,4,5"
      {"(4,5,6)x", false},  // not directly after the triple
      {"(\u22124,5,6)", true},
      {"(4,5,6\u00b2)", true},
  };
  for (const auto& [line, expected] : cases) {
    const auto found = findCoordinates(line);
    // The next line dereferences the result, so a line without a triple has to end the test here.
    ASSERT_TRUE(found.has_value()) << line;
    EXPECT_EQ(touchesNumberText(line, *found), expected) << line;
  }
}

TEST(MatchStarCountLine, NeedsExactlyOneBlankThenDigits) {
  // The count comes back as text, so "007" keeps its zeros, and it ends at the first character
  // that is not a digit.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"Number of Stars: 3", "3"},      {"Number of Stars: 10 stars", "10"},
      {"Number of Stars: 007", "007"},  {"Number of Stars:3", nullopt},
      {"Number of Stars:  3", nullopt}, {"Number of Stars: -3", nullopt},
      {"Number of Stars: ", nullopt},   {"Number of stars: 3", nullopt},
  };
  for (const auto& [line, expected] : cases) {
    const auto got = matchStarCountLine(line);
    EXPECT_EQ(got ? std::optional<std::string>(*got) : nullopt, expected) << line;
  }
}

TEST(MatchSpectralTypesLine, CutsAtCommaBlank) {
  // Blanks after the colon are skipped, then the rest is cut at each comma followed by a blank.
  // One more type than there are cuts comes out, so "M0, " gives "M0" and an empty type, and a
  // matching line never gives an empty list. Judging the types is left to the loader.
  const std::vector<std::pair<std::string, std::optional<Lines>>> cases = {
      {"Spectral Types: M0", Lines{"M0"}},
      {"Spectral Types: M0, K0III, WD", Lines{"M0", "K0III", "WD"}},
      {"Spectral Types:M0", Lines{"M0"}},
      {"Spectral Types:\t  M0 ", Lines{"M0 "}},
      {"Spectral Types: M0,K0", Lines{"M0,K0"}},  // no blank: one type
      {"Spectral Types: M0, , K0", Lines{"M0", "", "K0"}},
      {"Spectral Types: M0, ", Lines{"M0", ""}},
      {"Spectral Types: ", Lines{""}},
      {"Spectral Types:", Lines{""}},
      {"Spectral types: M0", nullopt},
      {" Spectral Types: M0", nullopt},
  };
  for (const auto& [line, expected] : cases) {
    const auto got = matchSpectralTypesLine(line);
    const std::optional<Lines> gotTypes =
        got ? std::optional<Lines>(Lines(got->begin(), got->end())) : nullopt;
    EXPECT_EQ(gotTypes, expected) << line;
  }
}

// A line of 10 MB in each form, matched in one pass without running out of stack.
TEST(LabelOf, AnyCaseAndBlanksAroundTheLabelButTheWordsAsTheyAre) {
  // Looser than the matchers on purpose: "link:" is labelled kLink though matchLinkLine refuses
  // it, and the loader's tests expect an error for such a line instead of a skip. The colon is
  // required, and so are single blanks between the words of a label. "Name:" has no label of its
  // own.
  const std::vector<std::pair<std::string, LineLabel>> cases = {
      {"Link: \"a\" \"b\"", LineLabel::kLink},
      {"link:", LineLabel::kLink},
      {" \tLINK \t: x", LineLabel::kLink},
      {"Linked: x", LineLabel::kNone},
      {"Link \"a\" \"b\"", LineLabel::kNone},
      {"Coordinates: (1,2,3)", LineLabel::kCoordinates},
      {"coordinates :(1,2,3)", LineLabel::kCoordinates},
      {"Coordinates (1,2,3)", LineLabel::kNone},
      {"Number of Stars: 2", LineLabel::kStarCount},
      {"NUMBER OF STARS:2", LineLabel::kStarCount},
      {"Number  of Stars: 2", LineLabel::kNone},
      {"Spectral Types: G2", LineLabel::kSpectralTypes},
      {"\tspectral types:", LineLabel::kSpectralTypes},
      {"Name: S000", LineLabel::kNone},
      {"", LineLabel::kNone},
      {"Lin", LineLabel::kNone},
  };
  for (const auto& [line, label] : cases)
    EXPECT_EQ(labelOf(line), label) << line;
}

TEST(LinePatterns, HandleVeryLongLines) {
  const std::size_t size = 10'000'000;
  const std::string digits(size, '7');
  // No comma follows the digits, so no triple can match. A search that started afresh at each of
  // the ten million digits would take time growing with the square of the length.
  EXPECT_EQ(findCoordinates(digits), nullopt);
  const auto triple = findCoordinates("(" + digits + "," + digits + "," + digits + ")");
  ASSERT_TRUE(triple.has_value());
  EXPECT_EQ(triple->z.size(), size);
  EXPECT_EQ(findCoordinates(std::string(size, ',')), nullopt);
  std::string manyQuotes = "Link: \"";
  for (std::size_t i = 0; i < size / 3; ++i)
    manyQuotes += "\" \"";
  const auto link = matchLinkLine(manyQuotes);
  ASSERT_TRUE(link.has_value());
  // With n = size / 3 repeats of `" "`, the last one has no quote after it, so the repeat before
  // it separates the names. The n - 2 repeats in front of that one, three characters each, make up
  // the first name.
  EXPECT_EQ(link->first.size(), 3 * (size / 3 - 2));
  EXPECT_EQ(link->second, "\" ");
  EXPECT_EQ(matchLinkLine("Link: " + std::string(size, '"')), nullopt);
  std::string manyTypes = "Spectral Types: ";
  for (std::size_t i = 0; i < size / 4; ++i)
    manyTypes += "M0, ";
  // Each repeat ends in a separator, so one empty type follows the last: 2,500,001 in all.
  EXPECT_EQ(matchSpectralTypesLine(manyTypes)->size(), size / 4 + 1);
}

}  // namespace
}  // namespace corv
