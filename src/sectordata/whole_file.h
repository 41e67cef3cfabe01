// Reading a whole input file into memory in one go.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sectordata/huge_block.h"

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

// The whole content of the regular file `path`, read in large blocks. nullopt when it cannot be
// opened, is not a regular file (a directory, a device, a pipe) or fails while being read; then
// `whyNot`, when given, receives the reason.
std::optional<FileText> readWholeFile(const std::string& path, std::string* whyNot = nullptr);

}  // namespace corv
