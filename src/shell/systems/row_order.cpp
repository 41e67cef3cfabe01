#include "shell/systems/row_order.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

#include "shell/systems/name_match.h"

namespace corv {
namespace {

// The first eight bytes of `text`, the first the highest, so that keys sort as the texts do.
std::uint64_t textKey(std::string_view text) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i)
    key = (key << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  return key;
}

// Signed numbers as keys that sort as the numbers do.
std::uint64_t numberKey(std::int64_t n) {
  return static_cast<std::uint64_t>(n) ^ (std::uint64_t(1) << 63);
}

constexpr std::uint32_t kLongerText = std::uint32_t(1) << 31;

int threeWay(auto a, auto b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

RowOrder::RowOrder(const SystemRows& rows, SortOrder order) : rows_(rows), order_(order) {
  if (order_.column != SystemColumn::kFaction) return;
  const FactionList& factions = rows_.factions();
  std::vector<FactionId> byName(factions.count());
  std::iota(byName.begin(), byName.end(), FactionId(1));
  std::vector<std::string> folded(factions.count() + 1);
  for (FactionId id : byName)
    folded[id] = foldCase(factions.faction(id).name);
  std::stable_sort(byName.begin(), byName.end(),
                   [&](FactionId a, FactionId b) { return folded[a] < folded[b]; });
  factionRank_.assign(factions.count() + 1, 0);
  for (std::size_t rank = 0; rank < byName.size(); ++rank)
    factionRank_[byName[rank]] = static_cast<std::uint16_t>(rank + 1);
}

bool RowOrder::wholeTexts() const {
  return order_.column == SystemColumn::kName || order_.column == SystemColumn::kStars;
}

std::uint64_t RowOrder::key(std::size_t system) const {
  switch (*order_.column) {
    case SystemColumn::kName:
      return textKey(rows_.foldedName(system));
    case SystemColumn::kX:
      return numberKey(rows_.system(system).x);
    case SystemColumn::kY:
      return numberKey(rows_.system(system).y);
    case SystemColumn::kZ:
      return numberKey(rows_.system(system).z);
    case SystemColumn::kStars:
      return textKey(rows_.stars(system));
    case SystemColumn::kHabitable:
      return rows_.habitable(system) ? 1 : 0;
    case SystemColumn::kRoutes:
      return rows_.routes(system);
    case SystemColumn::kFaction: {
      const FactionId id = rows_.faction(system);
      return id < factionRank_.size() ? factionRank_[id] : 0;
    }
    case SystemColumn::kNotes:
      return rows_.noted(system) ? 1 : 0;
  }
  return 0;
}

int RowOrder::compare(std::size_t a, std::size_t b) const {
  if (const int byKey = threeWay(key(a), key(b)); byKey != 0 || !wholeTexts()) return byKey;
  if (order_.column == SystemColumn::kStars) return threeWay(rows_.stars(a), rows_.stars(b));
  if (const int folded = threeWay(rows_.foldedName(a), rows_.foldedName(b)); folded != 0)
    return folded;
  return threeWay(std::string_view(rows_.name(a)), std::string_view(rows_.name(b)));
}

bool RowOrder::before(std::size_t a, std::size_t b) const {
  if (order_.column) {
    const int c = compare(a, b);
    if (c != 0) return order_.descending ? c > 0 : c < 0;
  }
  return a < b;
}

std::vector<std::uint32_t> RowOrder::sorted() const {
  const std::size_t n = rows_.size();
  std::vector<std::uint32_t> systems(n);
  if (!order_.column) {
    std::iota(systems.begin(), systems.end(), 0u);
    return systems;
  }
  // The key's ties come in the systems' order. A text longer than its key is marked in the
  // system's number, whose top bit is free (kMaxSystems < 2^31): the run of ties it is in is
  // then put in order whole, and the mark costs the sort nothing else.
  const bool texts = wholeTexts();
  const bool names = order_.column == SystemColumn::kName;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t k = key(i);
    const bool longer =
        texts && (names ? rows_.foldedName(i) : rows_.stars(i)).size() > sizeof(std::uint64_t);
    keyed[i] = {order_.descending ? ~k : k,
                static_cast<std::uint32_t>(i) | (longer ? kLongerText : 0u)};
  }
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < n; ++i)
    systems[i] = keyed[i].second & ~kLongerText;
  if (!texts) return systems;
  // Names may also differ in case alone, with the same key.
  for (std::size_t start = 0; start < n;) {
    std::size_t end = start + 1;
    bool longer = (keyed[start].second & kLongerText) != 0;
    for (; end < n && keyed[end].first == keyed[start].first; ++end)
      longer = longer || (keyed[end].second & kLongerText) != 0;
    if (end - start > 1 && (longer || names)) {
      std::sort(systems.begin() + std::ptrdiff_t(start), systems.begin() + std::ptrdiff_t(end),
                [this](std::uint32_t a, std::uint32_t b) { return before(a, b); });
    }
    start = end;
  }
  return systems;
}

}  // namespace corv
