// The names of generated factions: a generated place name and a word for the kind of state,
// "Kethran Compact", "Oruvel Hegemony".
//
// The place names come from the generator of system names (names/name_generator.h) and follow
// its rules; the kind words from kFactionKinds. The names of one sector are distinct: a name
// already given is drawn again a few times, then given a suffix (" II", " III", ...).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "stars/random_source.h"

namespace corv {

inline constexpr std::array<std::string_view, 16> kFactionKinds{
    "Compact", "Hegemony",  "Union",        "Republic",    "Dominion",     "League",
    "Concord", "Syndicate", "Federation",   "Directorate", "Protectorate", "Assembly",
    "Combine", "Empire",    "Commonwealth", "Accord"};

// `count` distinct faction names, each drawn from `random` alone: the place name's draws (see
// NameGenerator::next), then one for the kind word.
std::vector<std::string> factionNames(std::size_t count, RandomSource& random);

}  // namespace corv
