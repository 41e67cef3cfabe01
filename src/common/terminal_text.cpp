#include "common/terminal_text.h"

#include <cstddef>
#include <cstdint>

namespace corv {
namespace {

std::uint8_t byteAt(std::string_view text, std::size_t i) {
  return static_cast<std::uint8_t>(text[i]);
}

bool isContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence for a character that is not a control, starting at
// `i` with a byte of 0x80 or above; 0 when there is none. The bounds on the second byte rule out
// overlong forms, surrogates and values beyond U+10FFFF.
std::size_t printableSequenceLength(std::string_view text, std::size_t i) {
  const std::uint8_t lead = byteAt(text, i);
  std::size_t length = 0;
  std::uint8_t secondMin = 0x80;
  std::uint8_t secondMax = 0xBF;
  if (lead == 0xC2) {
    length = 2;
    secondMin = 0xA0;  // C2 80 to C2 9F are the C1 controls
  } else if (lead >= 0xC3 && lead <= 0xDF) {
    length = 2;
  } else if (lead == 0xE0) {
    length = 3;
    secondMin = 0xA0;
  } else if (lead == 0xED) {
    length = 3;
    secondMax = 0x9F;
  } else if (lead >= 0xE1 && lead <= 0xEF) {
    length = 3;
  } else if (lead == 0xF0) {
    length = 4;
    secondMin = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    length = 4;
  } else if (lead == 0xF4) {
    length = 4;
    secondMax = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  const std::uint8_t second = byteAt(text, i + 1);
  if (second < secondMin || second > secondMax) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!isContinuation(byteAt(text, i + k))) return 0;
  }
  return length;
}

// U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR: valid, but they end a line wherever
// text is laid out by Unicode's rules, so printed raw they could forge a second message.
bool isLineSeparator(std::string_view text, std::size_t i, std::size_t length) {
  return length == 3 && byteAt(text, i) == 0xE2 && byteAt(text, i + 1) == 0x80 &&
         (byteAt(text, i + 2) == 0xA8 || byteAt(text, i + 2) == 0xA9);
}

// The length of the character at `i` (a byte of 0x80 or above) when it may be printed as it
// is; 0 when its bytes are to be escaped.
std::size_t printableLength(std::string_view text, std::size_t i) {
  const std::size_t length = printableSequenceLength(text, i);
  return isLineSeparator(text, i, length) ? 0 : length;
}

void appendEscaped(std::string& out, std::uint8_t byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

std::string terminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint8_t byte = byteAt(text, i);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++i;
    } else if (const std::size_t length = byte >= 0x80 ? printableLength(text, i) : 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // One byte at a time, so the bytes after a broken sequence are judged on their own.
      appendEscaped(out, byte);
      ++i;
    }
  }
  return out;
}

}  // namespace corv
