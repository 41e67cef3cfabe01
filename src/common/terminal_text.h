// Making a message safe to print on a terminal, as one line.
//
// Messages quote names and values from input files. Printed raw, an escape sequence in a system
// name could retitle the user's terminal, move the cursor or clear the screen, and a line break
// could forge a second message. terminalSafe writes every byte that is a control character, or
// that is not part of valid UTF-8, as `\xNN` (two lower-case hex digits): the C0 controls
// (line feed, carriage return, tab and escape included), DEL, the C1 controls U+0080 to U+009F
// (each of their two bytes), the line and paragraph separators U+2028 and U+2029 (each of their
// three bytes), overlong forms, surrogates and bytes beyond U+10FFFF. Printable ASCII and every
// other valid UTF-8 character stay as they are; a backslash is not doubled.
#pragma once

#include <string>
#include <string_view>

namespace corv {

std::string terminalSafe(std::string_view text);

}  // namespace corv
