/*
 * Writes text as a JSON string by walking it once and choosing at each position between a plain
 * copy, a short escape and a numeric escape. ASCII is settled by a switch; anything higher goes
 * through a UTF-8 check whose result is the number of bytes to take together and so how far the
 * walk advances.
 */
#include "handout/script_json.h"

#include <cstdint>

namespace corv {
namespace {

void appendUnicodeEscape(std::string& out, unsigned code) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  // Takes the highest four bits first, so '<' (0x3c) gives the digits 003c; a code above 0xffff
  // would lose its upper bits.
  for (int shift = 12; shift >= 0; shift -= 4)
    out.push_back(kHex[(code >> shift) & 0xf]);
}

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
// Overlong forms, surrogates and code points beyond U+10FFFF are not well-formed.
std::size_t sequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  // The range allowed for the second byte, narrowed for four leads: after 0xe0 anything below 0xa0
  // is overlong, after 0xed anything above 0x9f is a surrogate, and 0xf0 and 0xf4 bound the
  // four-byte forms likewise.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

}  // namespace

void appendScriptJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '<':
        case '>':
        case '&':
          appendUnicodeEscape(out, c);
          break;
        default:
          if (c < 0x20 || c == 0x7f) {
            appendUnicodeEscape(out, c);
          } else {
            out.push_back(static_cast<char>(c));
          }
      }
      ++i;
      continue;
    }
    const std::size_t length = sequenceLength(text.substr(i));
    if (length == 0) {
      appendUnicodeEscape(out, 0xfffd);
      // Skips one byte only, so a truncated sequence cannot swallow a valid character after it.
      ++i;
    } else if (length == 3 && c == 0xe2 && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) & 0xfe) == 0xa8) {
      // A last byte of 0xa8 or 0xa9 leaves 0x28 or 0x29, hence U+2028 or U+2029.
      appendUnicodeEscape(out, 0x2000u | (static_cast<unsigned char>(text[i + 2]) - 0x80u));
      i += 3;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  out.push_back('"');
}

}  // namespace corv
