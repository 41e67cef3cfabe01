// FactionList: a sector's factions and which faction each of its systems belongs to.
//
// Factions are numbered 1 to count() in the order they were added; 0 stands for "no faction".
// Membership is one byte per system, indexed like the sector's system list, so that a million
// systems cost a megabyte and the territory pass reads it straight. A system belongs to at most
// one faction.
//
// Every method that takes a faction number or a system index requires it to be in range and
// throws Error(kInvalidValue) naming the value otherwise; a throwing call changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "factions/faction.h"

namespace corv {

// A faction's number in its list; 0 is none.
using FactionId = std::uint8_t;
inline constexpr FactionId kNoFaction = 0;
// The most factions a sector may hold: what one byte can number besides "none".
inline constexpr std::size_t kMaxFactions = 255;

class FactionList {
 public:
  // A list for `systemCount` systems, none of them in a faction.
  explicit FactionList(std::size_t systemCount = 0);

  std::size_t systemCount() const { return membership_.size(); }
  std::size_t count() const { return factions_.size(); }
  bool empty() const { return factions_.empty(); }

  // Faction `id`, 1 to count().
  const Faction& faction(FactionId id) const;

  // The number of the faction named `name`, exactly as written; nothing when there is none.
  std::optional<FactionId> find(std::string_view name) const;

  // Appends `faction` and returns its number. Throws Error(kInvalidValue) when factionProblem()
  // finds a problem with it, when its name is already a faction's, or when the list already holds
  // kMaxFactions factions.
  FactionId add(Faction faction);

  // Replaces faction `id` (its name, colour, reach, hidden flag), checked as add() checks; its
  // members stay.
  void replace(FactionId id, Faction faction);

  // Deletes faction `id`. Its systems keep no faction; the factions after it move down by one.
  void remove(FactionId id);

  // The faction of system `system`, or kNoFaction.
  FactionId memberOf(std::size_t system) const;

  // Makes system `system` a member of faction `id` (leaving any faction it had), or of none with
  // kNoFaction.
  void assign(std::size_t system, FactionId id);

  // One entry per system: its faction or kNoFaction.
  const std::vector<FactionId>& membership() const { return membership_; }

 private:
  void checkId(FactionId id) const;
  void checkSystem(std::size_t system) const;
  void checkNewFaction(const Faction& faction, std::optional<FactionId> replacing) const;

  std::vector<Faction> factions_;      // faction i + 1
  std::vector<FactionId> membership_;  // per system
};

}  // namespace corv
