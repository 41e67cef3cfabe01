/*
 * Appends each text to one block and, when replaced bytes prevail, copies the live ones in index
 * order into a new block.
 */
#include "shell/systems/packed_texts.h"

#include <limits>
#include <utility>

namespace corv {

void PackedTexts::set(std::size_t i, std::string_view text) {
  text = text.substr(0, std::numeric_limits<std::uint32_t>::max());
  unused_ += length_[i];
  start_[i] = bytes_.size();
  length_[i] = static_cast<std::uint32_t>(text.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  // The 4096 floor spares small blocks constant repacking: 5000 unused of 9000 packs, 3000 of 4000
  // waits.
  if (unused_ > bytes_.size() / 2 && unused_ > 4096) pack();
}

void PackedTexts::pack() {
  std::vector<char> packed;
  packed.reserve(bytes_.size() - unused_);
  for (std::size_t i = 0; i < start_.size(); ++i) {
    const std::uint64_t at = packed.size();
    packed.insert(packed.end(), bytes_.begin() + std::ptrdiff_t(start_[i]),
                  bytes_.begin() + std::ptrdiff_t(start_[i] + length_[i]));
    start_[i] = at;
  }
  bytes_ = std::move(packed);
  unused_ = 0;
}

}  // namespace corv
