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

}  // namespace corv
