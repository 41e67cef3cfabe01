// Which systems a list of the user's names reaches first: the ones a game is played around.
//
// Habitable systems with jump routes come first, those with more routes before those with fewer;
// then the habitable systems without routes; then the systems with no habitable world. Within
// each of these, systems keep their order in the system list. A list of n names names the first n
// systems of this order, so a short list lands on the hubs of the map rather than on whatever
// rock the sector happened to make first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// The places in `systems` of the first min(count, systems.size()) systems of that order, given
// the sector's `jumps`. Requires every place in `jumps` to be in `systems`, and no more systems
// than an IndexedJump can tell apart (findIndexedJumps refuses more).
std::vector<std::uint32_t> listOrder(const std::vector<StarSystem>& systems,
                                     const std::vector<IndexedJump>& jumps, std::size_t count);

}  // namespace corv
