/*
 * Tells UTF-16 and UTF-32 from other input by the first four bytes at most, and JSON by the first
 * byte that is not blank. wideEncoding tries byte order marks first, then the pattern of NUL
 * bytes; refuseUtf16AndUtf32 turns its answer into the error. looksLikeJson skips only the UTF-8
 * mark, so wide text has to be refused separately.
 */
#include "sectordata/text_encoding.h"

#include <fmt/format.h>

#include <optional>

#include "common/error.h"

namespace corv {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct Encoding {
  const char* name;
  const char* how;  // how it was told
};

// False past the end too, so text shorter than four bytes is tested without reading beyond it.
bool isNul(std::string_view text, std::size_t at) {
  return at < text.size() && text[at] == '\0';
}

bool isCharacter(std::string_view text, std::size_t at) {
  return at < text.size() && text[at] != '\0';
}

// UTF-32 is tested first: its little-endian byte order mark begins with UTF-16's.
std::optional<Encoding> wideEncoding(std::string_view text) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the NUL bytes: as a plain C string this mark would be empty, and every
  // text starts with that.
  if (text.starts_with("\x00\x00\xFE\xFF"sv)) return Encoding{"UTF-32", "its byte order mark"};
  if (text.starts_with("\xFF\xFE\x00\x00"sv)) return Encoding{"UTF-32", "its byte order mark"};
  if (text.starts_with("\xFE\xFF"sv) || text.starts_with("\xFF\xFE"sv))
    return Encoding{"UTF-16", "its byte order mark"};
  // Without a mark: the NUL bytes that ASCII characters get in the wider encodings.
  if (isNul(text, 0) && isNul(text, 1) && isNul(text, 2) && isCharacter(text, 3))
    return Encoding{"UTF-32", "the NUL bytes around its first character"};
  // Comes before the UTF-16 test, which "{\0\0\0" would pass too. "{\0" alone fails here and
  // counts as UTF-16.
  if (isCharacter(text, 0) && isNul(text, 1) && isNul(text, 2) && isNul(text, 3))
    return Encoding{"UTF-32", "the NUL bytes around its first character"};
  if ((isNul(text, 0) && isCharacter(text, 1)) || (isCharacter(text, 0) && isNul(text, 1)))
    return Encoding{"UTF-16", "the NUL byte beside its first character"};
  return std::nullopt;
}

}  // namespace

std::size_t utf8ByteOrderMarkLength(std::string_view text) {
  return text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
}

void refuseUtf16AndUtf32(std::string_view text, const std::string& fName) {
  const auto encoding = wideEncoding(text);
  if (!encoding) return;
  throw Error(Error::Kind::kMalformedInput,
              fmt::format("the file is saved as {} (told by {}): save it as UTF-8", encoding->name,
                          encoding->how),
              {fName, 1});
}

bool looksLikeJson(std::string_view text) {
  text.remove_prefix(utf8ByteOrderMarkLength(text));
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] == '{';
}

}  // namespace corv
