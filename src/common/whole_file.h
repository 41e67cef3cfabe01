// Reading a whole input file into memory in one go.
//
// A file is read up to the size it had when it was opened, never further: a file that another
// process keeps appending to (a log, `yes >> file`) is read in bounded time and memory, and what
// was appended after the opening is not part of the text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/huge_block.h"

namespace corv {

// The bytes of a file, in one block of memory that grows as it is filled.
class FileText {
 public:
  std::string_view view() const { return {block_.data(), size_}; }

  // Room for at least `capacity` bytes; the bytes held so far stay. Throws std::bad_alloc.
  void reserve(std::size_t capacity);
  char* end() { return block_.data() + size_; }
  std::size_t room() const { return block_.size() - size_; }
  void grow(std::size_t added) { size_ += added; }

 private:
  HugeBlock block_;
  std::size_t size_ = 0;
};

// A regular file open for reading, with the size it had when it was opened.
class InputFile {
 public:
  // nullopt when `path` cannot be opened or is not a regular file (a directory, a device, a
  // pipe); then `whyNot`, when given, receives the reason. Never waits for a FIFO's writer.
  static std::optional<InputFile> open(const std::string& path, std::string* whyNot = nullptr);

  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) = delete;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::size_t sizeAtOpen() const { return sizeAtOpen_; }

  // The file's bytes from its start, at most sizeAtOpen() of them (fewer when it has shrunk since).
  // nullopt when reading fails; then `whyNot`, when given, receives the reason.
  std::optional<FileText> read(std::string* whyNot = nullptr);

 private:
  InputFile(int fd, std::size_t sizeAtOpen) : fd_(fd), sizeAtOpen_(sizeAtOpen) {}

  int fd_;
  std::size_t sizeAtOpen_;
};

// InputFile::open followed by read: the content of the regular file `path`, up to the size it
// had when it was opened.
std::optional<FileText> readWholeFile(const std::string& path, std::string* whyNot = nullptr);

}  // namespace corv
