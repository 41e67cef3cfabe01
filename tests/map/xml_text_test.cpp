/*
 * Checks how a system name, which may hold arbitrary bytes, becomes text for the map file or for
 * display. Both functions replace bytes that are not valid UTF-8 or not allowed in XML; only the
 * XML form escapes markup.
 */
#include "map/xml_text.h"

#include <gtest/gtest.h>

namespace corv {
namespace {

TEST(AppendXmlText, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
  // Each rejected byte gets its own replacement, so a surrogate of three bytes yields three.
  // Existing entities are escaped again. A hex escape takes in every hex digit after it, so a new
  // case needs a split literal before letters a to f.
  const std::pair<std::string, std::string> cases[] = {
      {"S000", "S000"},
      {"New Eden 7", "New Eden 7"},
      {"A&B", "A&amp;B"},
      {"</text><script>", "&lt;/text&gt;&lt;script&gt;"},
      {"\"q\" 'a'", "&quot;q&quot; &apos;a&apos;"},
      {"&amp;", "&amp;amp;"},
      {"caf\xC3\xA9 \xE2\x98\x85 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x98\x85 \xF0\x9F\x98\x80"},
      {"a\tb", "a\tb"},
      {"a\x01z", "a" + bad + "z"},
      {"\xFF", bad},
      {"x\xC3", "x" + bad},                         // cut short at the end
      {"\xE2\x82x", bad + bad + "x"},               // cut short before a plain byte
      {"\xC0\xAF", bad + bad},                      // overlong "/"
      {"\xED\xA0\x80", bad + bad + bad},            // a surrogate
      {"\xEF\xBF\xBE", bad + bad + bad},            // U+FFFE
      {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // beyond U+10FFFF
  };
  for (const auto& [name, expected] : cases) {
    // The leading "<" must survive unescaped: only the added name is converted.
    std::string out = "<";
    appendXmlText(out, name);
    EXPECT_EQ(out, "<" + expected) << name;
  }
}

TEST(DisplayText, TheSameCharactersWithoutEscapes) {
  const std::string bad = "\xEF\xBF\xBD";
  // Tab, newline and carriage return each become a space here, while the XML form keeps a tab.
  const std::pair<std::string, std::string> cases[] = {
      {"A&B <x>", "A&B <x>"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"a\tb\nc\rd", "a b c d"},
      {"a\x01\x1Bz", "a" + bad + bad + "z"},
      {"x\xC3", "x" + bad},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(displayText(name), expected) << name;
}

}  // namespace
}  // namespace corv
