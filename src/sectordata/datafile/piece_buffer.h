// A growing text buffer for output made of many short pieces, such as the rows of a table.
//
// std::string::append costs a library call and a memcpy call per piece. A table row is a dozen
// pieces of a few bytes each, and those calls cost more than everything else the row needs; here
// short pieces are copied inline, a word at a time.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace corv {

class PieceBuffer {
 public:
  void append(std::string_view piece) {
    if (piece.size() > static_cast<std::size_t>(limit_ - end_)) grow(piece.size());
    end_ = copyPiece(end_, piece);
  }

  void append(char c) {
    if (end_ == limit_) grow(1);
    *end_++ = c;
  }

  void appendInteger(std::int64_t value) {
    const fmt::format_int digits(value);
    append(std::string_view(digits.data(), digits.size()));
  }

  std::size_t size() const { return static_cast<std::size_t>(end_ - data_.get()); }
  std::string_view view() const { return {data_.get(), size()}; }
  // The text from `offset` (at most size()) to the end.
  std::string_view from(std::size_t offset) const { return view().substr(offset); }

  // Drops the text from `size` (at most size()) on; the memory stays for the next pieces.
  void truncate(std::size_t size) { end_ = data_.get() + size; }
  void clear() { truncate(0); }

 private:
  static char* copyPiece(char* to, std::string_view piece) {
    const char* from = piece.data();
    std::size_t left = piece.size();
    if (left > 32) {
      std::memcpy(to, from, left);
      return to + left;
    }
    // Fixed-size copies compile to single moves.
    for (; left >= 8; left -= 8, from += 8, to += 8)
      std::memcpy(to, from, 8);
    if ((left & 4) != 0) {
      std::memcpy(to, from, 4);
      to += 4;
      from += 4;
    }
    if ((left & 2) != 0) {
      std::memcpy(to, from, 2);
      to += 2;
      from += 2;
    }
    if ((left & 1) != 0) *to++ = *from;
    return to;
  }

  // Makes room for at least `more` bytes, keeping the text.
  void grow(std::size_t more) {
    const std::size_t used = size();
    const std::size_t capacity = static_cast<std::size_t>(limit_ - data_.get());
    std::size_t wanted = capacity < 4096 ? 4096 : 2 * capacity;
    if (wanted < used + more) wanted = used + more;
    auto larger = std::make_unique_for_overwrite<char[]>(wanted);
    if (used != 0) std::memcpy(larger.get(), data_.get(), used);
    data_ = std::move(larger);
    end_ = data_.get() + used;
    limit_ = data_.get() + wanted;
  }

  std::unique_ptr<char[]> data_;
  char* end_ = nullptr;
  char* limit_ = nullptr;
};

}  // namespace corv
