/*
 * Appends base64 text to a string by sizing it once, then writing through a pointer: whole groups
 * of three bytes first, then a padded group for what is left.
 */
#include "handout/base64.h"

namespace corv {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

void appendBase64(std::string& out, std::span<const std::uint8_t> bytes) {
  const std::size_t start = out.size();
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.resize(start + (bytes.size() + 2) / 3 * 4);
  char* to = out.data() + start;
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                (std::uint32_t{bytes[i + 1]} << 8) | std::uint32_t{bytes[i + 2]};
    *to++ = kAlphabet[(group >> 18) & 63];
    *to++ = kAlphabet[(group >> 12) & 63];
    *to++ = kAlphabet[(group >> 6) & 63];
    *to++ = kAlphabet[group & 63];
  }
  // One or two bytes remain here, the missing ones counting as zero bits: the single byte 0x4D
  // becomes "TQ==".
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return;
  std::uint32_t group = std::uint32_t{bytes[i]} << 16;
  if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
  *to++ = kAlphabet[(group >> 18) & 63];
  *to++ = kAlphabet[(group >> 12) & 63];
  *to++ = rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
  *to++ = '=';
}

}  // namespace corv
