// Telling the encoding of an input file from its first bytes, before any of it is read as text.
//
// Both readers take UTF-8 (and so ASCII). Editors on Windows often save UTF-16 with a byte order
// mark; read byte by byte, such a file holds no line the readers know, and would load as an empty
// sector. So an input in UTF-16 or UTF-32 is refused with a message that says how to save it, and
// the UTF-8 byte order mark some editors put first is skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corv {

// The length of the UTF-8 byte order mark at the start of `text`: 3, or 0 when there is none.
std::size_t utf8ByteOrderMarkLength(std::string_view text);

// Throws Error(kMalformedInput) naming `fName` and line 1 when `text` is in UTF-16 or UTF-32: it
// begins with the byte order mark of either, or, without one, has a NUL byte among its first four
// bytes where characters of UTF-16 or UTF-32 text have them (such as "{\0" or "\0\0\0{"). The
// message names the encoding and asks for UTF-8.
void refuseUtf16AndUtf32(std::string_view text, const std::string& fName);

// Whether `text`, after any UTF-8 byte order mark, is a JSON document rather than a data file:
// its first byte that is not a blank, tab, carriage return or line feed is "{".
bool looksLikeJson(std::string_view text);

}  // namespace corv
