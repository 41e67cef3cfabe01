// Many short texts, one per index, end to end in one block: a million names cost their bytes and
// twelve more each, where a std::string apiece would cost 32.
//
// set() of an index that has a text appends the new one and leaves the old bytes unused; once
// more bytes lie unused than used, the block is packed anew.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace corv {

class PackedTexts {
 public:
  // `count` empty texts.
  explicit PackedTexts(std::size_t count = 0) : start_(count, 0), length_(count, 0) {}

  std::size_t size() const { return start_.size(); }
  // Text `i` (< size()); valid until the next set().
  std::string_view operator[](std::size_t i) const {
    return {bytes_.data() + start_[i], length_[i]};
  }
  // Makes text `i` (< size()) `text`. Texts longer than 4 GiB are cut.
  void set(std::size_t i, std::string_view text);

 private:
  void pack();

  std::vector<char> bytes_;
  std::vector<std::uint64_t> start_;
  std::vector<std::uint32_t> length_;
  std::size_t unused_ = 0;
};

}  // namespace corv
