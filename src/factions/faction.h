// Faction: a star nation of a sector, as the game master records it.
//
// A faction has a name (unique in its sector, under the rule of system names), a colour written
// "#rrggbb", a reach in whole cells (how far its territory extends from each member system) and a
// hidden flag (a faction the players do not know of, left out of everything they see). Which
// systems belong to it is kept by FactionList (factions/faction_list.h); its territory is derived
// from that (factions/territory.h) and never stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corv {

// The reach a faction has unless the game master sets another one.
inline constexpr std::int64_t kDefaultReach = 3;
// The largest reach: a territory's nearest distances, squared, then fit in one byte per cell.
inline constexpr std::int64_t kMaxReach = 15;

struct Faction {
  std::string name;
  std::string colour;  // "#rrggbb", lower or upper case hex digits
  std::int64_t reach = kDefaultReach;
  bool hidden = false;
  friend bool operator==(const Faction&, const Faction&) = default;
};

// Why `colour` cannot be a faction's colour, as a clause ("is not #rrggbb"); nothing when it can.
std::optional<std::string> colourProblem(std::string_view colour);

// Why `reach` cannot be a faction's reach; nothing when it is 0 to kMaxReach. A reach of 0 holds
// only the cells of the member systems themselves.
std::optional<std::string> reachProblem(std::int64_t reach);

// Why `faction` cannot be kept as it is, looking at its name (empty, or breaking the rule of system
// names), colour and reach, in that order; nothing when it can.
std::optional<std::string> factionProblem(const Faction& faction);

}  // namespace corv
