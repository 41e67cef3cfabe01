// Text put into the map as XML character data.
#pragma once

#include <string>
#include <string_view>

namespace corv {

// Appends `text` to `out` so that it reads back as the same characters and can never open or
// close markup: "&", "<", ">", "\"" and "'" become "&amp;", "&lt;", "&gt;", "&quot;" and
// "&apos;". Whatever XML 1.0 cannot hold at all is replaced by U+FFFD (written in UTF-8): each
// byte that is not part of a valid UTF-8 sequence (overlong forms and surrogates included), and
// each control character below U+0020 other than tab, line feed and carriage return, as well as
// U+FFFE and U+FFFF. Plain ASCII letters, digits and spaces pass unchanged.
void appendXmlText(std::string& out, std::string_view text);

// The characters a viewer of the map file sees for `text`, as plain UTF-8 for a text renderer:
// what appendXmlText replaces by U+FFFD is replaced alike, nothing is escaped, and tab, line feed
// and carriage return become spaces. The result is always valid UTF-8.
std::string displayText(std::string_view text);

}  // namespace corv
