#include "common/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace corv {
namespace {

TEST(TerminalSafe, EscapesControlsAndBrokenUtf8Only) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"Plain name 1,2,-3 \"quoted\" ~!@#$%^&*()", "Plain name 1,2,-3 \"quoted\" ~!@#$%^&*()"},
      {"C:\\path\\x1b", "C:\\path\\x1b"},  // a backslash stays itself
      // C0 controls, line ends and tab included, and DEL
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"\x1b[2J", "\\x1b[2J"},
      {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
      {"nul\0here"s, "nul\\x00here"},
      {"\x1f\x7f", "\\x1f\\x7f"},
      // valid UTF-8 of every length stays
      {"Caf\xC3\xA9 \xC2\xA0\xE2\x88\x92"
       "3 \xE6\x98\x9F \xF0\x9F\x8C\x9F \xF4\x8F\xBF\xBF",
       "Caf\xC3\xA9 \xC2\xA0\xE2\x88\x92"
       "3 \xE6\x98\x9F \xF0\x9F\x8C\x9F \xF4\x8F\xBF\xBF"},
      // C1 controls are valid UTF-8 but controls all the same: CSI, NEL
      {"\xC2\x9B"
       "2J \xC2\x85",
       "\\xc2\\x9b2J \\xc2\\x85"},
      // the line and paragraph separators break a line as a line feed does; their neighbours
      // (U+2027, U+202F) are printable
      {"A\xE2\x80\xA8"
       "B \xE2\x80\xA9 \xE2\x80\xA7\xE2\x80\xAF",
       "A\\xe2\\x80\\xa8B \\xe2\\x80\\xa9 \xE2\x80\xA7\xE2\x80\xAF"},
      // invalid UTF-8: a lone continuation, a lead without its tail, at the end and mid-text
      {"\x80", "\\x80"},
      {"\x9B"
       "2J",
       "\\x9b2J"},
      {"end\xE2\x88", "end\\xe2\\x88"},
      {"\xE2(x", "\\xe2(x"},
      {"\xF0\x9F\x8C", "\\xf0\\x9f\\x8c"},
      // overlong forms, surrogates, beyond U+10FFFF, bytes never used
      {"\xC0\xAF \xC1\xBF", "\\xc0\\xaf \\xc1\\xbf"},
      {"\xE0\x80\xAF", "\\xe0\\x80\\xaf"},
      {"\xF0\x8F\xBF\xBF", "\\xf0\\x8f\\xbf\\xbf"},
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
      {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xF5\xFE\xFF", "\\xf5\\xfe\\xff"},
      // a broken sequence does not swallow a valid character right after it
      {"\xE2\xC3\xA9", "\\xe2\xC3\xA9"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(terminalSafe(text), expected) << expected;
  }
}

// Whatever the input, the output holds no control byte and is valid UTF-8 (escaping it again
// changes nothing).
TEST(TerminalSafe, OutputIsStableForEveryByte) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b)
    everyByte += static_cast<char>(b);
  const std::string once = terminalSafe(everyByte);
  EXPECT_EQ(terminalSafe(once), once);
  for (const char c : once)
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<int>(c);
}

}  // namespace
}  // namespace corv
