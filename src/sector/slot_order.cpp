/*
 * Translates between slots and indexes, which differ by the number of removed slots that stand
 * before. The state is a slot count and the sorted list of removed slots; the lookups search that
 * list by halves, so remove and restore must keep it ascending.
 */
#include "sector/slot_order.h"

#include <algorithm>
#include <iterator>

#include "common/error.h"

namespace corv {

bool SlotOrder::isLive(std::size_t slot) const {
  return slot < slots_ && !std::binary_search(removed_.begin(), removed_.end(), slot);
}

std::size_t SlotOrder::slotAt(std::size_t index) const {
  // Before the k-th removed slot stand removed_[k] - k live ones, a count that never falls: the
  // removed slots before the wanted one are those whose count does not pass `index`.
  std::size_t k = 0;
  // With slots 1 and 4 removed the counts are 1 and 3. Index 2 passes the first but not the
  // second, so k ends at 1 and the slot is 3.
  std::size_t count = removed_.size();
  while (count > 0) {
    const std::size_t half = count / 2;
    if (removed_[k + half] - (k + half) <= index) {
      k += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return index + k;
}

std::optional<std::size_t> SlotOrder::indexOf(std::size_t slot) const {
  if (slot >= slots_) return std::nullopt;
  const auto at = std::lower_bound(removed_.begin(), removed_.end(), slot);
  if (at != removed_.end() && *at == slot) return std::nullopt;
  return slot - static_cast<std::size_t>(std::distance(removed_.begin(), at));
}

std::size_t SlotOrder::append() {
  return slots_++;
}

void SlotOrder::dropLast() {
  // Dropping a removed slot would leave its number in removed_, and size() would come out too low.
  if (slots_ == 0 || !isLive(slots_ - 1)) {
    throw Error(Error::Kind::kInvalidValue, "the last slot is not live");
  }
  --slots_;
}

void SlotOrder::remove(std::span<const std::size_t> sorted) {
  std::vector<std::size_t> merged;
  merged.reserve(removed_.size() + sorted.size());
  // The merge keeps duplicates, so a slot already removed would be listed twice.
  std::merge(removed_.begin(), removed_.end(), sorted.begin(), sorted.end(),
             std::back_inserter(merged));
  removed_ = std::move(merged);
}

void SlotOrder::restore(std::span<const std::size_t> sorted) {
  std::vector<std::size_t> left;
  left.reserve(removed_.size());
  std::set_difference(removed_.begin(), removed_.end(), sorted.begin(), sorted.end(),
                      std::back_inserter(left));
  removed_ = std::move(left);
}

}  // namespace corv
