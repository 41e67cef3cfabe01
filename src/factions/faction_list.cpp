/*
 * Keeps the factions in a vector, faction n at place n - 1, beside one membership number per
 * system. The changing methods run their checks before touching either, and remove renumbers the
 * members so that the two still agree.
 */
#include "factions/faction_list.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/error.h"

namespace corv {

FactionList::FactionList(std::size_t systemCount) : membership_(systemCount, kNoFaction) {}

// The reference points into factions_, so a later add or remove can leave it dangling.
const Faction& FactionList::faction(FactionId id) const {
  checkId(id);
  return factions_[id - 1];
}

std::optional<FactionId> FactionList::find(std::string_view name) const {
  for (std::size_t i = 0; i < factions_.size(); ++i) {
    if (factions_[i].name == name) return static_cast<FactionId>(i + 1);
  }
  return std::nullopt;
}

FactionId FactionList::add(Faction faction) {
  checkNewFaction(faction, std::nullopt);
  if (factions_.size() >= kMaxFactions) {
    throw Error(Error::Kind::kInvalidValue, "a sector holds at most 255 factions", {},
                faction.name);
  }
  factions_.push_back(std::move(faction));
  // The size after the append is the new faction's number: the first gets 1.
  return static_cast<FactionId>(factions_.size());
}

void FactionList::replace(FactionId id, Faction faction) {
  checkId(id);
  checkNewFaction(faction, id);
  factions_[id - 1] = std::move(faction);
}

void FactionList::remove(FactionId id) {
  checkId(id);
  factions_.erase(factions_.begin() + (id - 1));
  // Numbers above id follow their factions down: removing 2 of 3 turns members of 2 to 0 and those
  // of 3 to 2.
  for (FactionId& member : membership_) {
    if (member == id) {
      member = kNoFaction;
    } else if (member > id) {
      --member;
    }
  }
}

FactionId FactionList::memberOf(std::size_t system) const {
  checkSystem(system);
  return membership_[system];
}

void FactionList::assign(std::size_t system, FactionId id) {
  checkSystem(system);
  // checkId refuses 0, which here is a valid way to clear a membership.
  if (id != kNoFaction) checkId(id);
  membership_[system] = id;
}

void FactionList::checkId(FactionId id) const {
  if (id == kNoFaction || id > factions_.size()) {
    throw Error(Error::Kind::kInvalidValue, "no such faction", {}, std::to_string(id));
  }
}

void FactionList::checkSystem(std::size_t system) const {
  if (system >= membership_.size()) {
    throw Error(Error::Kind::kInvalidValue, "no such system", {}, std::to_string(system));
  }
}

void FactionList::checkNewFaction(const Faction& faction,
                                  std::optional<FactionId> replacing) const {
  if (auto problem = factionProblem(faction)) {
    throw Error(Error::Kind::kInvalidValue, "the faction " + *problem, {}, faction.name);
  }
  const std::optional<FactionId> same = find(faction.name);
  // With nothing in replacing, any match is refused; replace passes its own id, so a faction may
  // keep its name.
  if (same && same != replacing) {
    throw Error(Error::Kind::kInvalidValue, "a faction of this name exists already", {},
                faction.name);
  }
}

}  // namespace corv
