// The systems list without widgets: every system of a sector document as a row (system_rows.h),
// sorted by a column (row_order.h) and narrowed by a filter, for a virtual list control that asks
// for the rows it draws.
//
// All the systems are kept in the sort's order; the rows shown are those of them the filter
// lets through, in that order. So a new filter is one pass over the systems and sorts nothing,
// and a new sort is one sort and that pass. An edit of one system moves its row alone: it is
// taken out and put back where the order wants it (linear, no sort).
//
// Not thread-safe: the window's thread uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/systems/name_match.h"
#include "shell/systems/row_order.h"
#include "shell/systems/system_rows.h"

namespace corv {

// Which systems the list shows: all of those that pass every test set here.
struct SystemsFilter {
  std::string text{};   // the name contains it, without regard to case (empty: any name)
  bool prefix = false;  // the name begins with `text` rather than containing it
  bool habitable = false;
  bool linked = false;  // with one jump route or more
  bool noted = false;   // with a note of either kind
};

class SystemsList {
 public:
  // A list of no sector: no rows.
  SystemsList() = default;

  // Lists `document` (null: nothing) as it is now, with `routes` jump routes per system (see
  // SystemRows, which takes `sector` too), keeping the sort and the filter. `document` must
  // outlive its use here.
  void show(const SectorDocument* document, std::vector<std::uint32_t> routes,
            std::shared_ptr<const KeptSector> sector = nullptr);
  bool hasDocument() const { return rows_ != nullptr; }

  std::size_t systemCount() const { return order_.size(); }
  std::size_t rowCount() const { return shown_.size(); }
  // The system of row `row` (< rowCount()).
  std::size_t systemAt(std::size_t row) const { return shown_[row]; }
  // The row of system `system`, or nothing when the filter leaves it out. Linear.
  std::optional<std::size_t> rowOf(std::size_t system) const;
  // The name of system `system` (< systemCount()) now.
  const std::string& nameOf(std::size_t system) const { return rows_->name(system); }
  // What row `row` (< rowCount()) shows in `column`.
  std::string text(std::size_t row, SystemColumn column) const;
  // Whether the document has factions (the list then shows their column).
  bool hasFactions() const;

  const SortOrder& sortOrder() const { return sort_; }
  // Sorts by `column`: upwards, or downwards when the list is sorted upwards by it already.
  void sortBy(SystemColumn column);
  void sort(SortOrder order);

  const SystemsFilter& filter() const { return filter_; }
  void setFilter(SystemsFilter filter);

  // The name or notes of `system` changed in the document: its row follows, moved where the
  // order and the filter want it.
  void systemEdited(std::size_t system);
  // The document's factions changed (a faction's name, or the systems it holds): the rows
  // follow; sorted by faction, they are sorted again.
  void factionsEdited();

 private:
  bool passes(std::size_t system) const;
  void applyFilter();

  std::unique_ptr<SystemRows> rows_;
  SortOrder sort_;
  SystemsFilter filter_;
  NameMatch match_;
  std::vector<std::uint32_t> order_;  // every system, sorted
  std::vector<std::uint32_t> shown_;  // those the filter lets through, in the same order
};

}  // namespace corv
