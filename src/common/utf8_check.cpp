/*
 * Steps through a text one UTF-8 sequence at a time, letting RapidJSON judge each one. Both public
 * functions advance by what sequenceLength returns; on 0 the check stops with false, while the
 * display form escapes a single byte and tries again from the next.
 */
#include "common/utf8_check.h"

#include <fmt/format.h>
#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>

#include <algorithm>

namespace corv {
namespace {

struct DiscardStream {
  using Ch = char;
  void Put(char) {}
};

// The length of the well-formed sequence at `at`, or 0.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  // Past its end the stream yields a zero byte, which continues no sequence, so one cut off by the
  // end of the text gives 0.
  rapidjson::MemoryStream in(text.data() + at, text.size() - at);
  DiscardStream out;
  if (!rapidjson::UTF8<>::Validate(in, out)) return 0;
  return in.Tell();
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  if (isAscii(text)) return true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = sequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string showInvalidUtf8(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = sequenceLength(text, at);
    if (length == 0) {
      shown += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[at]));
      ++at;
    } else {
      shown.append(text.substr(at, length));
      at += length;
    }
  }
  return shown;
}

}  // namespace corv
