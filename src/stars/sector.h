// A sector's star systems and the jump routes between its habitable systems.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "stars/map_parameters.h"
#include "stars/random_source.h"
#include "stars/star_system.h"

namespace corv {

// A jump route, by the names of its two systems; in a found jump the first system stands earlier
// in the system list.
struct Jump {
  std::string first;
  std::string second;
  friend bool operator==(const Jump&, const Jump&) = default;
};

// The most systems a sector may hold; more would not fit in memory.
inline constexpr std::int64_t kMaxSystems = 50'000'000;

// Called now and then while a long step works, with the work done and the work in all.
using ProgressFn = std::function<void(std::uint64_t done, std::uint64_t total)>;

// The number of systems of the box maxX x maxY x (1 + maxZ - minZ) at the stellar density:
// volume x density rounded to nearest, halves to even (2.5 gives 2, 3.5 gives 4). Zero or less
// for an empty box. Throws Error(kInvalidValue) for a density that is negative or not finite,
// and Error(kTooLarge) naming the count when it is above kMaxSystems.
std::int64_t systemCount(const MapParameters& p);

// Constructs systemCount(p) systems, in order, each with its own draws and counter value.
// Throws as systemCount does, and Error(kInvalidValue) for a positive count with an empty x, y
// or z range, before any system is made.
std::vector<StarSystem> createSystems(const MapParameters& p, RandomSource& random,
                                      std::ostream& diagnostics, const ProgressFn& progress = {});

// The rounded distance of two systems in cells: the integer part of the Euclidean distance of
// their positions plus 0.5, in double precision.
std::int64_t roundedDistance(const StarSystem& a, const StarSystem& b);

// The same for two positions given as (x, y, z).
using CellPosition3 = std::array<std::int64_t, 3>;
std::int64_t roundedDistance(const CellPosition3& a, const CellPosition3& b);

// A jump route by the places of its two systems in the system list, the earlier first: what a
// jump is before the systems have their names, in an eighth of the memory.
struct IndexedJump {
  std::uint32_t first;
  std::uint32_t second;
  friend bool operator==(const IndexedJump&, const IndexedJump&) = default;
};

// Every two habitable systems at a rounded distance below 15 cells, as (earlier, later): all
// jumps of the first habitable system in list order, then those of the second to the systems
// after it, and so on. Equal to examining all pairs, but looks only at nearby systems.
// `progress`, when given, hears how many habitable systems have been examined: before and after
// they are sorted into buckets, every kJumpProgressStep of them, and when all are done.
// Throws Error(kTooLarge) for a list of more systems than an IndexedJump can tell apart.
inline constexpr std::size_t kJumpProgressStep = 1 << 12;
std::vector<IndexedJump> findIndexedJumps(const std::vector<StarSystem>& sList,
                                          const ProgressFn& progress = {});

// The jumps by the names the systems of `sList` have now. Requires every place in `jumps` to be
// in `sList`.
std::vector<Jump> namedJumps(const std::vector<IndexedJump>& jumps,
                             const std::vector<StarSystem>& sList);

// The same jumps by name: namedJumps(findIndexedJumps(sList, progress), sList).
std::vector<Jump> findJumps(const std::vector<StarSystem>& sList, const ProgressFn& progress = {});

}  // namespace corv
