/*
 * Turns any run of bytes into valid UTF-8, escaped for markup or plain for display. Both forms
 * share one scan, which passes bytes below 0x80 to the function it is given and checks the rest as
 * UTF-8 sequences. The two results therefore differ only in how ASCII is treated.
 */
#include "map/xml_text.h"

#include <cstdint>

namespace corv {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it does not start one.
std::size_t validSequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t codePoint = 0;
  // C0 and C1 could only begin overlong forms, 80 to BF are continuation bytes, and F5 upwards
  // would exceed U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
  } else {
    return 0;
  }
  // Must come before the loop, which reads up to `length` bytes.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
  }
  // Indexed by sequence length: the smallest code point that needs that many bytes. E0 9F BF
  // decodes to 0x7FF, below 0x800, so it is overlong.
  constexpr std::uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  const bool overlong = codePoint < kMinimum[length];
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  const bool nonCharacter = codePoint == 0xFFFE || codePoint == 0xFFFF;
  if (overlong || surrogate || nonCharacter || codePoint > 0x10FFFF) return 0;
  return length;
}

void appendAscii(std::string& out, char c) {
  switch (c) {
    case '&':
      out.append("&amp;");
      break;
    case '<':
      out.append("&lt;");
      break;
    case '>':
      out.append("&gt;");
      break;
    case '"':
      out.append("&quot;");
      break;
    case '\'':
      out.append("&apos;");
      break;
    case '\t':
    case '\n':
    case '\r':
      out.push_back(c);
      break;
    default:
      if (static_cast<unsigned char>(c) < 0x20) {
        out.append(kReplacement);
      } else {
        out.push_back(c);
      }
  }
}

void appendPlainAscii(std::string& out, char c) {
  if (c == '\t' || c == '\n' || c == '\r') {
    out.push_back(' ');
  } else if (static_cast<unsigned char>(c) < 0x20) {
    out.append(kReplacement);
  } else {
    out.push_back(c);
  }
}

// Copies `text` to `out`, ASCII through `ascii`, valid UTF-8 sequences unchanged, every other
// byte as U+FFFD.
template <typename Ascii>
void appendChecked(std::string& out, std::string_view text, Ascii ascii) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ascii(out, text[i]);
      ++i;
      continue;
    }
    const std::size_t length = validSequenceLength(text.substr(i));
    if (length == 0) {
      // Skips one byte only, so the scan resumes at the very next one: E2 82 followed by "A" gives
      // two replacements and then "A".
      out.append(kReplacement);
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
}

}  // namespace

void appendXmlText(std::string& out, std::string_view text) {
  appendChecked(out, text, appendAscii);
}

std::string displayText(std::string_view text) {
  std::string out;
  appendChecked(out, text, appendPlainAscii);
  return out;
}

}  // namespace corv
