#include "sectordata/datafile/text_lines.h"

namespace corv {
namespace {

// The first '\n' or '\r' of `text`, or its size when it has none.
std::size_t findLineEnd(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') return i;
  }
  return text.size();
}

}  // namespace

std::optional<std::string_view> LineCursor::next() {
  if (rest_.empty()) return std::nullopt;
  const std::size_t end = findLineEnd(rest_);
  const std::string_view line = rest_.substr(0, end);
  std::size_t after = end;
  if (after < rest_.size()) {
    const bool crlf = rest_[after] == '\r' && after + 1 < rest_.size() && rest_[after + 1] == '\n';
    after += crlf ? 2 : 1;
  }
  rest_.remove_prefix(after);
  ++lineNumber_;
  return line;
}

}  // namespace corv
