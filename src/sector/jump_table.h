// A document's jump routes by the slots of the systems they join (slot_order.h), so that they
// follow renames, and go and come back with the systems they join.
//
// The base's jumps name their systems; each name stands for the first system of the base that
// bears it, as on the map. A name that no system bears joins nothing: the jump keeps that name.
// The base's jumps are jumps 0 to J - 1, each link added takes the next number, and the jumps now
// are the live ones in that order (a SlotOrder of jumps).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "sector/slot_order.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

class JumpTable {
 public:
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  using Ends = std::pair<std::size_t, std::size_t>;  // slots, or kNoSlot for an unknown name

  // The table of `jumps` between `systems` (whose indexes are their slots), with none removed.
  JumpTable(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps);

  const SlotOrder& order() const { return order_; }
  Ends ends(std::size_t jump) const;

  // The live jumps joining slot `a` and slot `b`, in either order, ascending.
  std::vector<std::size_t> between(std::size_t a, std::size_t b) const;
  // The live jumps with an end in `slots`, ascending.
  std::vector<std::size_t> touching(const std::unordered_set<std::size_t>& slots) const;
  // The slots linked with slot `slot` by a live jump, in jump order (one per jump).
  std::vector<std::size_t> partnersOf(std::size_t slot) const;

  // A new jump from `a` to `b`, after the others; the last one, which must be live, goes again.
  std::size_t link(std::size_t a, std::size_t b);
  void dropLast();

  void remove(std::span<const std::size_t> sorted) { order_.remove(sorted); }
  void restore(std::span<const std::size_t> sorted) { order_.restore(sorted); }

 private:
  // The base jumps that have `slot` at an end, whether live or not.
  std::span<const std::size_t> baseJumpsOf(std::size_t slot) const;
  template <typename Visit>
  void forEachLiveOf(std::size_t slot, Visit visit) const;

  std::vector<Ends> ends_;          // one per jump, base and added
  std::size_t baseCount_ = 0;       // the base's jumps
  std::vector<std::size_t> start_;  // base jumps of slot s: byEnd_[start_[s], start_[s + 1])
  std::vector<std::size_t> byEnd_;
  SlotOrder order_;
};

}  // namespace corv
