#include "stars/system_notes.h"

#include <fmt/format.h>

#include "sectordata/utf8_check.h"

namespace corv {

std::optional<std::string> noteProblem(std::string_view text) {
  if (text.size() > kMaxNoteBytes) {
    return fmt::format("holds {} bytes, more than the {} a note may hold", text.size(),
                       kMaxNoteBytes);
  }
  if (!isValidUtf8(text)) return "is not well-formed UTF-8";
  return std::nullopt;
}

}  // namespace corv
