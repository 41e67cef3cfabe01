// The encodings the handout's data travels in: base64 and JSON strings safe inside <script>.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handout/base64.h"
#include "handout/script_json.h"

namespace corv {
namespace {

// The text already in `out` shows that appendBase64() adds to its target: if it replaced the
// content, cutting off the 7 characters of "prefix:" would spoil the result.
std::string base64(std::string_view text) {
  std::string out = "prefix:";
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  appendBase64(out, bytes);
  return out.substr(7);
}

TEST(Base64, MatchesTheStandardVectors) {
  EXPECT_EQ(base64(""), "");
  EXPECT_EQ(base64("f"), "Zg==");
  EXPECT_EQ(base64("fo"), "Zm8=");
  EXPECT_EQ(base64("foo"), "Zm9v");
  EXPECT_EQ(base64("foob"), "Zm9vYg==");
  EXPECT_EQ(base64("fooba"), "Zm9vYmE=");
  EXPECT_EQ(base64("foobar"), "Zm9vYmFy");
  // The length is passed because the literal holds a zero byte, which would otherwise end the
  // string. The leading 0xff 0xfe gives the value 63 twice, hence "//".
  EXPECT_EQ(base64(std::string("\xff\xfe\x00\x80", 4)), "//4AgA==");
}

std::string scriptJson(std::string_view text) {
  std::string out;
  appendScriptJsonString(out, text);
  return out;
}

// Escaping <, > and & keeps a text from forming a tag or comment, while the script still reads the
// same characters. U+2028 and U+2029 are escaped because JavaScript counts them as line ends.
TEST(ScriptJsonString, CannotEndTheScriptElementOrALine) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"S000", R"("S000")"},
      {"</script><script>alert(1)</script>",
       R"("\u003c/script\u003e\u003cscript\u003ealert(1)\u003c/script\u003e")"},
      {"<!-- a & b -->", R"("\u003c!-- a \u0026 b --\u003e")"},
      {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
      {"two\nlines\ttab\x01", R"("two\nlines\u0009tab\u0001")"},
      {"line\xe2\x80\xa8para\xe2\x80\xa9", R"("line\u2028para\u2029")"},
      {"Ærø \xe2\x82\xac \xf0\x9f\x9a\x80", "\"Ærø \xe2\x82\xac \xf0\x9f\x9a\x80\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(scriptJson(c.text), c.json) << c.text;
}

// Each refused byte gets its own U+FFFD, so the three bytes of a surrogate give three. The "b"
// stands in a literal of its own because "\xffb" would be read as one escape.
TEST(ScriptJsonString, TurnsBytesThatAreNotUtf8IntoReplacementCharacters) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"a\xff"
       "b",
       R"("a\ufffdb")"},
      {"\xc3", R"("\ufffd")"},                                // cut short
      {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // overlong
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // beyond U+10FFFF
  };
  for (const auto& c : cases)
    EXPECT_EQ(scriptJson(c.text), c.json);
}

}  // namespace
}  // namespace corv
