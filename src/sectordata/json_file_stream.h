// Input for RapidJSON's Reader: a regular file read in blocks, so that memory does not grow with
// the file, and the line and column of a byte offset for messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// RapidJSON's input stream concept over a RegularFile. Like RapidJSON's own streams, Peek()
// gives '\0' at the end; atEnd() tells that end from a NUL byte inside the file.
class JsonFileStream {
 public:
  using Ch = char;

  explicit JsonFileStream(RegularFile& file);

  Ch Peek() const { return *current_; }
  Ch Take() {
    const Ch c = *current_;
    if (current_ != last_ && ++current_ == last_) fill();
    return c;
  }
  std::size_t Tell() const { return before_ + static_cast<std::size_t>(current_ - buffer_.data()); }

  bool atEnd() const { return current_ == last_; }
  // The reason reading failed, when it did (a failed read ends the stream early).
  const std::optional<std::string>& readError() const { return readError_; }

  // Output; never used by the Reader without in-situ parsing.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }

 private:
  void fill();

  RegularFile& file_;
  std::vector<char> buffer_;
  char* current_ = nullptr;
  char* last_ = nullptr;    // one past the bytes read; holds '\0'
  std::size_t before_ = 0;  // bytes of the file before the buffer's first one
  std::optional<std::string> readError_;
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
