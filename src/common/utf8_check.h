// Checking that names are UTF-8 before they go into files that must be UTF-8 (JSON, CSV).
//
// Names read from a hand-edited data file are bytes as they stand; such a file may hold text in
// another encoding.
#pragma once

#include <string>
#include <string_view>

namespace corv {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points beyond
// U+10FFFF), as RapidJSON validates it.
bool isValidUtf8(std::string_view text);

// `text` for a message: each byte that is not part of a well-formed UTF-8 sequence is shown as
// "\xNN" (two upper-case hex digits); everything else stays.
std::string showInvalidUtf8(std::string_view text);

}  // namespace corv
