/*
 * Builds a hash table over the systems' names once, in the constructor, then answers whether a
 * name is among them. A look-up follows the same probe path as the insertion, until it meets the
 * name or an empty slot.
 */
#include "sectordata/name_index.h"

#include <bit>
#include <functional>
#include <limits>
#include <memory>

#include "common/error.h"

namespace corv {
namespace {

std::uint64_t hashOf(std::string_view name) {
  return std::hash<std::string_view>{}(name);
}

std::uint32_t upperBits(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> 32);
}

}  // namespace

NameIndex::NameIndex(const std::vector<StarSystem>& systems) : systems_(systems) {
  // Keeps i + 1 within a slot's 32 bits.
  if (systems.size() >= std::numeric_limits<std::uint32_t>::max() / 2) {
    throw Error(Error::Kind::kTooLarge, "too many systems to index their names", {},
                std::to_string(systems.size()));
  }
  // At most half full, so that probe runs stay short.
  const std::size_t slotCount = std::bit_ceil(2 * systems.size() + 2);
  // Three systems give 2 * 3 + 2 = 8 slots and a mask of 7. Some slots always stay empty, which is
  // what ends the probe loops.
  block_ = HugeBlock(slotCount * sizeof(Slot));
  slots_ = reinterpret_cast<Slot*>(block_.data());
  std::uninitialized_value_construct_n(slots_, slotCount);
  mask_ = slotCount - 1;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    const std::uint64_t hash = hashOf(systems[i].name);
    std::size_t at = home(hash);
    while (slots_[at].systemPlusOne != 0)
      at = (at + 1) & mask_;
    slots_[at] = {upperBits(hash), static_cast<std::uint32_t>(i + 1)};
  }
}

bool NameIndex::contains(std::string_view name) const {
  const std::uint64_t hash = hashOf(name);
  for (std::size_t at = home(hash); slots_[at].systemPlusOne != 0; at = (at + 1) & mask_) {
    const Slot& slot = slots_[at];
    // The low hash bits chose the slot, so the upper ones add a fresh test that spares most string
    // compares.
    if (slot.hashBits == upperBits(hash) && systems_[slot.systemPlusOne - 1].name == name) {
      return true;
    }
  }
  return false;
}

}  // namespace corv
