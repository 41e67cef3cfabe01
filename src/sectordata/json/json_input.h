// What the JSON reader needs of its input besides RapidJSON: a regular file to look into, and the
// line and column of a byte offset for messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corv {

// An open regular file, closed with the object.
class RegularFile {
 public:
  // Opens `path` for reading; nullopt when it cannot be opened or is not a regular file (a
  // directory, a device, a pipe), with the reason in `whyNot` when given.
  static std::optional<RegularFile> open(const std::string& path, std::string* whyNot = nullptr);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  // Reads up to `size` bytes; the number read, 0 at the end, -1 on an error (errno tells).
  std::int64_t read(char* data, std::size_t size);

 private:
  explicit RegularFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// Where a byte offset of a text lies, for messages: the 1-based line and column (in bytes), and
// the text that follows it up to the line's end or another control character (at most a few
// dozen bytes).
struct TextPosition {
  std::uint64_t line = 1;
  std::uint64_t column = 1;
  std::string following;
};

// Lines end at "\n", "\r\n" or a lone "\r", as in the data file.
TextPosition positionIn(std::string_view text, std::size_t offset);

// The same for the file `path`, read again from its start; line 1 when it cannot be read.
TextPosition positionInFile(const std::string& path, std::size_t offset);

}  // namespace corv
