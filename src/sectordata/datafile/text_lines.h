// Walks the lines of a text held in memory, without copying it.
//
// "\n", "\r\n" and a lone "\r" each end a line, and no line includes its end. A last line
// without an end is a line all the same; a text that ends with a line end has no empty line
// after it, and an empty text has no lines at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corv {

class LineCursor {
 public:
  // `text` must outlive the cursor and every line it returns.
  explicit LineCursor(std::string_view text) : rest_(text) {}

  // The next line, or nullopt once the text is used up.
  std::optional<std::string_view> next();

  // The line next() would return, without moving on.
  std::optional<std::string_view> peek() const { return LineCursor(*this).next(); }

  // The 1-based number of the line next() returned last; 0 before the first call.
  std::uint64_t lineNumber() const { return lineNumber_; }

  // The text not yet returned.
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
  std::uint64_t lineNumber_ = 0;
};

}  // namespace corv
