// The names already given in one sector, and a distinct name for the next system.
//
// Kept as 64-bit hashes in one open-addressed array rather than as strings: a million names
// take 16 MB. Two different names with equal hashes count as one, which can only cost a name a
// suffix it did not need; two equal names are always found equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corv {

class UniqueNames {
 public:
  // Room for `expected` names without growing.
  explicit UniqueNames(std::size_t expected = 0);

  bool contains(std::string_view name) const;

  // Records `name`; false when it was recorded before.
  bool insert(std::string_view name);

  // `name` when it is new, otherwise the first of "name II", "name III", "name IV", ... that is;
  // records what it returns.
  std::string distinct(std::string name);

  std::size_t size() const { return size_; }

 private:
  static std::uint64_t hashOf(std::string_view name);
  std::size_t slotOf(std::uint64_t hash) const;
  void grow();

  std::vector<std::uint64_t> slots_;  // 0 marks a free slot
  std::size_t size_ = 0;
};

// Roman numerals for suffixes: 2 gives "II", 4 "IV", 1999 "MCMXCIX". Requires 1 <= n.
std::string romanNumeral(std::uint64_t n);

}  // namespace corv
