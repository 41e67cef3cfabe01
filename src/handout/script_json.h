// JSON text that can stand inside an HTML <script> element.
//
// A JSON string is safe there only when it cannot close the element ("</script"), open a
// comment ("<!--") or end a line for an older script parser (U+2028, U+2029): these strings
// write '<', '>', '&', U+2028 and U+2029 as \u escapes, besides what JSON itself escapes.
#pragma once

#include <string>
#include <string_view>

namespace corv {

// Appends `text` as a quoted JSON string. `text` is meant to be UTF-8; a byte that is not part
// of a well-formed UTF-8 sequence becomes U+FFFD, so the result is always valid JSON.
void appendScriptJsonString(std::string& out, std::string_view text);

}  // namespace corv
