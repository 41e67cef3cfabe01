#include "names/unique_names.h"

#include <bit>
#include <functional>

namespace corv {
namespace {

constexpr std::size_t kMinSlots = 64;

// Free slots stay at half the array or more, which keeps the probe sequences short.
std::size_t slotsFor(std::size_t names) {
  return std::bit_ceil(std::max(kMinSlots, names * 2));
}

}  // namespace

UniqueNames::UniqueNames(std::size_t expected) : slots_(slotsFor(expected), 0) {}

std::uint64_t UniqueNames::hashOf(std::string_view name) {
  const std::uint64_t hash = std::hash<std::string_view>{}(name);
  return hash == 0 ? 1 : hash;
}

// The slot that holds `hash`, or the free slot where it belongs.
std::size_t UniqueNames::slotOf(std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // The low bits of std::hash may be weak; mix before taking them.
  std::size_t at = static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (slots_[at] != 0 && slots_[at] != hash)
    at = (at + 1) & mask;
  return at;
}

bool UniqueNames::contains(std::string_view name) const {
  return slots_[slotOf(hashOf(name))] != 0;
}

bool UniqueNames::insert(std::string_view name) {
  const std::uint64_t hash = hashOf(name);
  std::size_t at = slotOf(hash);
  if (slots_[at] != 0) return false;
  if ((size_ + 1) * 2 > slots_.size()) {
    grow();
    at = slotOf(hash);
  }
  slots_[at] = hash;
  ++size_;
  return true;
}

void UniqueNames::grow() {
  std::vector<std::uint64_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  for (std::uint64_t hash : old) {
    if (hash != 0) slots_[slotOf(hash)] = hash;
  }
}

std::string UniqueNames::distinct(std::string name) {
  if (insert(name)) return name;
  for (std::uint64_t n = 2;; ++n) {
    std::string suffixed = name + ' ' + romanNumeral(n);
    if (insert(suffixed)) return suffixed;
  }
}

std::string romanNumeral(std::uint64_t n) {
  static constexpr std::pair<std::uint64_t, const char*> kDigits[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string roman;
  for (const auto& [value, digits] : kDigits) {
    for (; n >= value; n -= value)
      roman += digits;
  }
  return roman;
}

}  // namespace corv
