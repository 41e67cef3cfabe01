// A set of system names for fast membership tests over a large sector.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sectordata/huge_block.h"
#include "stars/star_system.h"

namespace corv {

// Which names the systems of a list have. Holds views of the names: `systems` must stay
// unchanged while the index is used.
class NameIndex {
 public:
  explicit NameIndex(const std::vector<StarSystem>& systems);

  bool contains(std::string_view name) const;

 private:
  // One slot per system index plus one; 0 marks an empty slot. Open addressing with linear
  // probing keeps a look-up to one or two cache lines, where a node-based set would chase
  // pointers through a million separate allocations.
  struct Slot {
    std::uint32_t hashBits = 0;
    std::uint32_t systemPlusOne = 0;
  };

  std::size_t home(std::uint64_t hash) const { return hash & mask_; }

  const std::vector<StarSystem>& systems_;
  HugeBlock block_;
  Slot* slots_ = nullptr;
  std::size_t mask_ = 0;
};

}  // namespace corv
