// The order of things that can be taken out and put back where they stood: a sector's systems, or
// its jump routes, as a document edits them.
//
// Each thing has a slot, a number it keeps for good: the base's things are slots 0 to n - 1, and
// each thing appended takes the next slot. The things live now are the slots not removed, in slot
// order, and their index is their place among them. So a thing removed and restored stands again
// at the index it had, and what is kept by slot (a name, a note) stays with it meanwhile.
//
// Memory is the removed slots alone; finding a slot's index or an index's slot takes a binary
// search over them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace corv {

class SlotOrder {
 public:
  explicit SlotOrder(std::size_t slots = 0) : slots_(slots) {}

  std::size_t slotCount() const { return slots_; }
  std::size_t size() const { return slots_ - removed_.size(); }  // the slots live now
  bool isLive(std::size_t slot) const;

  // The slot at `index` (< size()).
  std::size_t slotAt(std::size_t index) const;
  // The index of `slot`, or nothing when it is not live.
  std::optional<std::size_t> indexOf(std::size_t slot) const;

  // A new live slot after the others; the last slot, which must be live, goes again.
  std::size_t append();
  void dropLast();

  // Takes out, or puts back, the slots of `sorted` (ascending, each live / each removed).
  void remove(std::span<const std::size_t> sorted);
  void restore(std::span<const std::size_t> sorted);

  // Calls visit(first, last) for each run [first, last) of live slots, in order.
  template <typename Visit>
  void forEachLiveRun(Visit visit) const {
    std::size_t first = 0;
    for (const std::size_t gone : removed_) {
      if (first < gone) visit(first, gone);
      first = gone + 1;
    }
    if (first < slots_) visit(first, slots_);
  }

  // Calls visit(slot) for each live slot in order.
  template <typename Visit>
  void forEachLive(Visit visit) const {
    auto next = removed_.begin();
    for (std::size_t slot = 0; slot < slots_; ++slot) {
      if (next != removed_.end() && *next == slot) {
        ++next;
        continue;
      }
      visit(slot);
    }
  }

 private:
  std::size_t slots_;
  std::vector<std::size_t> removed_;  // ascending
};

}  // namespace corv
