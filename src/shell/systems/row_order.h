// The order of the systems list's rows: by one column, up or down, and the systems' own order
// among rows whose values are equal (in both directions); by the systems' own order alone when
// no column is chosen.
//
// Names sort without regard to case (name_match.h's folding), the exact bytes deciding between
// names that differ in case alone; stars sort as their text ("K5 M3"); factions by their names,
// systems without one first; habitable and notes put "no" before "yes".
//
// Sorting builds one 8-byte key per system (the first bytes of a text, or the number) and sorts
// the keys; only texts whose first eight bytes are equal are compared whole.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/systems/system_rows.h"

namespace corv {

struct SortOrder {
  std::optional<SystemColumn> column;  // none: the systems' own order
  bool descending = false;
  friend bool operator==(const SortOrder&, const SortOrder&) = default;
};

class RowOrder {
 public:
  // The order `order` over `rows` as they are now; an edit of a row, or of the factions, wants
  // a new RowOrder.
  RowOrder(const SystemRows& rows, SortOrder order);

  // Whether system `a` comes before system `b` (both < rows.size()): a strict total order.
  bool before(std::size_t a, std::size_t b) const;
  // Every system of the rows, in this order.
  std::vector<std::uint32_t> sorted() const;

 private:
  std::uint64_t key(std::size_t system) const;
  // -1, 0 or 1 as `a`'s value comes before, with or after `b`'s, upwards.
  int compare(std::size_t a, std::size_t b) const;
  bool wholeTexts() const;

  const SystemRows& rows_;
  SortOrder order_;
  std::vector<std::uint16_t> factionRank_;  // by faction number: 0 for none, then by name
};

}  // namespace corv
