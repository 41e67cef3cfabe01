/*
 * Keeps two lists of system indices: order_ with every system as sorted, and shown_ with those
 * that pass the filter. A new sort rebuilds order_ and then shown_; a new filter rebuilds shown_
 * alone from order_. Edits of one system update its row's values first and then move its index
 * within both lists.
 */
#include "shell/systems/systems_list.h"

#include <algorithm>
#include <utility>

namespace corv {
namespace {

// Takes `system` out of `systems`, sorted by `order`, and puts it back in its place when `keep`.
void reposition(std::vector<std::uint32_t>& systems, std::size_t system, bool keep,
                const RowOrder& order) {
  // Searched by index from the start, because the system's values have already changed and its old
  // place no longer fits the order. Once it is out, the rest is sorted and lower_bound can be
  // used.
  const auto found = std::find(systems.begin(), systems.end(), std::uint32_t(system));
  if (found != systems.end()) systems.erase(found);
  if (!keep) return;
  const auto place =
      std::lower_bound(systems.begin(), systems.end(), system,
                       [&order](std::uint32_t a, std::size_t b) { return order.before(a, b); });
  systems.insert(place, std::uint32_t(system));
}

}  // namespace

void SystemsList::show(const SectorDocument* document, std::vector<std::uint32_t> routes,
                       std::shared_ptr<const KeptSector> sector) {
  rows_ = document ? std::make_unique<SystemRows>(*document, std::move(routes), std::move(sector))
                   : nullptr;
  order_.clear();
  shown_.clear();
  if (rows_) sort(sort_);
}

std::optional<std::size_t> SystemsList::rowOf(std::size_t system) const {
  const auto found = std::find(shown_.begin(), shown_.end(), std::uint32_t(system));
  if (found == shown_.end()) return std::nullopt;
  return std::size_t(found - shown_.begin());
}

std::string SystemsList::text(std::size_t row, SystemColumn column) const {
  return rows_->text(shown_[row], column);
}

bool SystemsList::hasFactions() const {
  return rows_ && !rows_->factions().empty();
}

void SystemsList::sortBy(SystemColumn column) {
  // Name up becomes Name down, then Name up again; a different column starts upwards.
  sort({column, sort_.column == column && !sort_.descending});
}

void SystemsList::sort(SortOrder order) {
  // Stored even without a document, so that the next show() sorts by it.
  sort_ = order;
  if (!rows_) return;
  order_ = RowOrder(*rows_, sort_).sorted();
  applyFilter();
}

void SystemsList::setFilter(SystemsFilter filter) {
  filter_ = std::move(filter);
  // Built from filter_, since the parameter's text has been moved away by now.
  match_ = NameMatch(filter_.text, filter_.prefix);
  applyFilter();
}

bool SystemsList::passes(std::size_t system) const {
  // The flag tests come first, so the name is matched just for systems that pass them.
  return (!filter_.habitable || rows_->habitable(system)) &&
         (!filter_.linked || rows_->linked(system)) && (!filter_.noted || rows_->noted(system)) &&
         (match_.empty() || match_.matches(rows_->foldedName(system)));
}

void SystemsList::applyFilter() {
  shown_.clear();
  if (!rows_) return;
  const bool all = match_.empty() && !filter_.habitable && !filter_.linked && !filter_.noted;
  if (all) {
    shown_ = order_;
    return;
  }
  for (const std::uint32_t system : order_)
    if (passes(system)) shown_.push_back(system);
}

void SystemsList::systemEdited(std::size_t system) {
  if (!rows_ || system >= rows_->size()) return;
  // The row must be refreshed before the moves below: both the comparison and passes() read its
  // new values.
  rows_->systemEdited(system);
  const RowOrder order(*rows_, sort_);
  reposition(order_, system, true, order);
  reposition(shown_, system, passes(system), order);
}

void SystemsList::factionsEdited() {
  // Faction names are read from the document when asked for and no filter test uses them, so
  // another sort order needs no work here.
  if (rows_ && sort_.column == SystemColumn::kFaction) sort(sort_);
}

}  // namespace corv
