// Factions made for a new sector from a random stream of their own.
//
// generateFactions makes up to kMaxGeneratedFactions factions in three steps:
//  - capitals: one per faction among the habitable systems (the only ones the jump routes join),
//    far apart: the first is drawn among all of them, each next one is the candidate farthest
//    in the map's plane from the capitals already chosen, among kCapitalCandidates drawn (or among
//    all the systems left, when there are no more than that);
//  - growth: each faction has a size drawn for it, from half to all of its share of the habitable
//    systems (their number over the number of factions), at least 1; then the factions grow in
//    turn, one system a turn each, breadth first along the jump routes from their capitals. A
//    faction never takes or passes through another's system, and stops at its size or when its
//    routes lead to no free system;
//  - names and colours: see faction_names.h and faction_colours.h; reach kDefaultReach, none
//    hidden.
// The draws are taken in that order: the first capital, the candidates of each further capital,
// each faction's size, the colours' starting hue, then the names. Capitals, sizes and growth
// therefore do not depend on the name generator's tables.
//
// A sector with fewer habitable systems than factions asked for gets one faction per habitable
// system; fewerFactionsWarning tells the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "factions/faction_list.h"
#include "stars/random_source.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// The most factions a new sector can be given, one per letter of the alphabet.
inline constexpr int kMaxGeneratedFactions = 26;

// How many habitable systems are drawn as candidates for each capital after the first.
inline constexpr int kCapitalCandidates = 16;

// Why `count` cannot be the number of factions of a new sector; nothing when it is 0 to
// kMaxGeneratedFactions.
std::optional<std::string> factionCountProblem(std::int64_t count);

// The seed of the factions' stream for a run seeded with `runSeed`: a stream apart from the run's
// own and from the names' (names/system_naming.h), so that making factions changes no star, jump
// or name.
std::uint64_t factionsSeed(std::uint64_t runSeed);

// Up to `count` factions for the sector of `systems` joined by `jumps` (which name the systems;
// a name that is no system's, or a jump of a system with itself, is passed over), as a list
// sized to `systems`; an empty list (sized to no system) when no faction is made. Draws from
// `random` as said above. Throws Error(kInvalidValue) for a count that factionCountProblem
// refuses.
FactionList generateFactions(int count, const std::vector<StarSystem>& systems,
                             const std::vector<Jump>& jumps, RandomSource& random);

// The same on the factions' own stream, seeded with `seed` (factionsSeed of the run's seed).
FactionList generateFactions(int count, const std::vector<StarSystem>& systems,
                             const std::vector<Jump>& jumps, std::uint64_t seed);

// A sentence telling that the sector had room for fewer factions than `asked` ("3 factions
// were made instead of 5: the sector has only 3 habitable systems"); empty when `made` is
// `asked`.
std::string fewerFactionsWarning(int asked, const FactionList& made);

}  // namespace corv
