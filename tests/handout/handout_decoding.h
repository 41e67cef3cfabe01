// The page's decoding of the handout's data, in C++, for checking what the writer packed.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace corv::testing {

// Inverse of the page's decoding, for checking what was packed.
inline std::vector<std::uint8_t> fromBase64(std::string_view text) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> out;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    // Six bits enter below those still waiting, and a byte leaves once eight have gathered. "Zg=="
    // gives 25 and 32, so 1632 in 12 bits; shifted right by 4 that is 102, "f".
    bits = (bits << 6) | static_cast<std::uint32_t>(alphabet.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<std::uint8_t>(bits >> count));
    }
  }
  return out;
}

// Seven bits per byte, lowest group first; a set top bit means more follow. Bytes 0xAC 0x02 give
// 44 + (2 << 7) = 300.
inline std::vector<std::uint64_t> varints(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint64_t> out;
  std::uint64_t value = 0;
  int shift = 0;
  for (std::uint8_t b : bytes) {
    value |= std::uint64_t{b & 0x7fu} << shift;
    shift += 7;
    if (!(b & 0x80)) {
      out.push_back(value);
      value = 0;
      shift = 0;
    }
  }
  return out;
}

// Maps 0, 1, 2, 3 back to 0, -1, 1, -2: the lowest bit is the sign.
inline std::int64_t unzigzag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

template <typename T>
std::vector<T> littleEndian(const std::vector<std::uint8_t>& bytes) {
  std::vector<T> out(bytes.size() / sizeof(T));
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint64_t raw = 0;
    for (std::size_t b = 0; b < sizeof(T); ++b)
      raw |= std::uint64_t{bytes[i * sizeof(T) + b]} << (8 * b);
    // Copies the bits unconverted, so T may also be a double, but no wider than eight bytes.
    std::memcpy(&out[i], &raw, sizeof(T));
  }
  return out;
}

}  // namespace corv::testing
