#include "names/name_rules.h"

#include "common/utf8_check.h"
#include "stars/system_name_rule.h"

namespace corv {
namespace {

bool isAsciiControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// U+0080..U+009F (NEL among them) and the Unicode line and paragraph separators, which some
// readers take as line ends.
bool startsWithWideBreakOrControl(std::string_view rest) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  if (rest.size() >= 2 && byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) return true;
  return rest.size() >= 3 && byte(0) == 0xE2 && byte(1) == 0x80 &&
         (byte(2) == 0xA8 || byte(2) == 0xA9);
}

// The spaces a name must not begin or end with: blank and tab, and in UTF-8 U+00A0, U+1680,
// U+2000..U+200A, U+202F, U+205F and U+3000.
constexpr std::string_view kSpaces[] = {" ",      "\t",     "\u00A0", "\u1680", "\u2000", "\u2001",
                                        "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
                                        "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000"};

bool beginsWithSpace(std::string_view name) {
  for (std::string_view space : kSpaces) {
    if (name.starts_with(space)) return true;
  }
  return false;
}

bool endsWithSpace(std::string_view name) {
  for (std::string_view space : kSpaces) {
    if (name.ends_with(space)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> newNameProblem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (!isValidUtf8(name)) return "is not valid UTF-8";
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c == '\n' || c == '\r') return "holds a line break";
    if (isAsciiControl(c) || startsWithWideBreakOrControl(name.substr(i)))
      return "holds a control character or line separator";
  }
  if (beginsWithSpace(name)) return "begins with whitespace";
  if (endsWithSpace(name)) return "ends with whitespace";
  return nameProblem(name);  // what the data file itself needs of any name
}

}  // namespace corv
