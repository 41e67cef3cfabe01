// The document's factions and the systems' membership of them.
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "sectordata/json/json_members.h"
#include "sectordata/json/json_sector_handler.h"
#include "stars/system_name_rule.h"

namespace corv {

using namespace sector_json;

// Checks run from cheapest to widest: empty, the name rule, then duplicates. The name is stored
// only once it has passed them all.
void SectorJsonHandler::onFactionName(std::string_view text) {
  if (text.empty()) fail(true, fmt::format("{} is empty", path()), "");
  if (auto why = nameProblem(text)) fail(true, fmt::format("{} {}", path(), *why), oneLine(text));
  // The faction being read joins factions_ only in finishFaction(), so it is not compared with
  // itself here. onStartObject() keeps the list within kMaxFactions, which bounds this scan.
  for (std::size_t i = 0; i < factions_.size(); ++i) {
    if (factions_[i].name == text) {
      fail(true, fmt::format("{} is the name of factions[{}] already", path(), i), oneLine(text));
    }
  }
  faction_.name = text;
}

void SectorJsonHandler::onColour(std::string_view text) {
  if (auto problem = colourProblem(text))
    fail(true, fmt::format("{} {}", path(), *problem), oneLine(text));
  faction_.colour = text;
}

void SectorJsonHandler::onReach(std::string_view text) {
  const std::int64_t reach = integer(text);
  if (auto problem = reachProblem(reach))
    fail(true, fmt::format("{} {}", path(), *problem), std::string(text));
  faction_.reach = reach;
}

// A system's faction is looked up at once when the factions came first, as this program writes
// them; otherwise when the document ends.
void SectorJsonHandler::onSystemFaction(std::string_view text) {
  // onKey() sets this bit at the key, before the array is read. No system can stand inside that
  // array, so a set bit here means that indexFactions() has run.
  if ((rootSeen_ & bit(Field::kFactions)) == 0) {
    // This system is not yet in the list, so the list's size is its index. The offset is kept
    // because the Reader will be at the document's end when the name is looked up.
    laterMembers_.push_back({sector_.systems.size(), std::string(text), input_.offset()});
    return;
  }
  const FactionId* id = factionIds_.find(text);
  if (id == nullptr) {
    fail(true, fmt::format("{} names a faction that is not in the document's factions", path()),
         oneLine(text));
  }
  systemFaction_ = *id;
}

void SectorJsonHandler::finishFaction() {
  if (earlier_ != nullptr && !earlier_->empty()) {
    // A name already known must match in every compared value and does not count as new. Other
    // names raise newFactions_: with kMaxFactions - 1 earlier factions, the first new name fits
    // exactly and the second is refused.
    if (const auto same = earlier_->find(faction_.name)) {
      if (earlier_->faction(*same) != faction_) {
        fail(true,
             fmt::format("{} differs from the faction of that name of the systems loaded before",
                         path(false)),
             oneLine(faction_.name));
      }
    } else if (earlier_->count() + ++newFactions_ > kMaxFactions) {
      fail(true,
           fmt::format("{} is one faction too many beside those of the systems loaded before: a "
                       "sector holds at most {}",
                       path(false), kMaxFactions),
           oneLine(faction_.name));
    }
  }
  factions_.push_back(std::move(faction_));
}

// Numbers start at 1, so factions[0] gets 1. The keys are views of the names in factions_, which
// must stay unchanged as long as names are looked up.
void SectorJsonHandler::indexFactions() {
  for (std::size_t i = 0; i < factions_.size(); ++i)
    factionIds_.insert(factions_[i].name, static_cast<FactionId>(i + 1));
}

void SectorJsonHandler::finishFactions() {
  // These lookups must come before the factions are moved out below, since factionIds_ refers to
  // their names.
  for (const LaterMember& member : laterMembers_) {
    const FactionId* id = factionIds_.find(member.name);
    if (id == nullptr) {
      failAt(member.offset, true,
             fmt::format("systems[{}].faction names a faction that is not in the document's "
                         "factions",
                         member.system),
             oneLine(member.name));
    }
    // Grows the list without ever shrinking it. With 2 entries and a member system 4, the size
    // becomes max(2, 5) = 5, and entries 2 and 3 hold kNoFaction.
    membership_.resize(std::max(membership_.size(), member.system + 1), kNoFaction);
    membership_[member.system] = *id;
  }
  if (factions_.empty()) return;
  // The factions are added in the order indexFactions() numbered them, because the ids in
  // membership_ rest on that order.
  FactionList list(sector_.systems.size());
  for (Faction& faction : factions_)
    list.add(std::move(faction));
  for (std::size_t system = 0; system < membership_.size(); ++system) {
    if (membership_[system] != kNoFaction) list.assign(system, membership_[system]);
  }
  sector_.factions = std::move(list);
}

}  // namespace corv
