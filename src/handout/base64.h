// Base64 (RFC 4648, with padding) for binary data carried inside a text file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace corv {

// Appends the base64 text of `bytes` to `out`: four characters per three bytes, the last group
// padded with '='.
void appendBase64(std::string& out, std::span<const std::uint8_t> bytes);

}  // namespace corv
