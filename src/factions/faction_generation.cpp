#include "factions/faction_generation.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "common/error.h"
#include "factions/faction_colours.h"
#include "factions/faction_names.h"
#include "names/name_stream.h"

namespace corv {
namespace {

using SystemIndex = std::uint32_t;

// The habitable systems by the 64-bit hashes of their names, in one flat open-addressed table:
// looking up the millions of jump ends of a large sector costs one cache miss each, where a
// standard map and a comparison of the names would cost three. A name held by several systems
// stands for the first of them. Two names with equal hashes would count as one (as in
// names/unique_names.h), which could only let a faction grow along a jump it should not.
class IndexByName {
 public:
  IndexByName(const std::vector<StarSystem>& systems, const std::vector<SystemIndex>& habitable)
      : slots_(std::bit_ceil(2 * habitable.size() + 2)) {
    for (SystemIndex system : habitable) {
      const std::string_view name = systems[system].name;
      const std::size_t hash = hashOf(name);
      Slot& slot = slots_[placeOf(hash)];
      if (slot.index == kFree) slot = {hash, system};
    }
  }

  // The system named `name`, or nothing.
  std::optional<SystemIndex> find(std::string_view name) const {
    const Slot& slot = slots_[placeOf(hashOf(name))];
    if (slot.index == kFree) return std::nullopt;
    return slot.index;
  }

 private:
  static constexpr SystemIndex kFree = std::numeric_limits<SystemIndex>::max();
  struct Slot {
    std::size_t hash = 0;
    SystemIndex index = kFree;
  };

  static std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

  // The place of the slot that holds `hash`, or of the free slot where it would go.
  std::size_t placeOf(std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.index == kFree || slot.hash == hash) return at;
    }
  }

  std::vector<Slot> slots_;
};

// The jump routes as each system's neighbours, in the order of the jump list.
class JumpGraph {
 public:
  JumpGraph(const std::vector<StarSystem>& systems, const std::vector<SystemIndex>& habitable,
            const std::vector<Jump>& jumps) {
    const IndexByName indexOf(systems, habitable);
    std::vector<std::pair<SystemIndex, SystemIndex>> ends;
    ends.reserve(jumps.size());
    for (const Jump& jump : jumps) {
      const std::optional<SystemIndex> first = indexOf.find(jump.first);
      const std::optional<SystemIndex> second = indexOf.find(jump.second);
      if (first && second && *first != *second) ends.emplace_back(*first, *second);
    }
    start_.assign(systems.size() + 1, 0);
    for (const auto& [a, b] : ends) {
      ++start_[a + 1];
      ++start_[b + 1];
    }
    for (std::size_t i = 1; i < start_.size(); ++i)
      start_[i] += start_[i - 1];
    neighbours_.resize(start_.back());
    std::vector<std::size_t> next(start_.begin(), start_.end() - 1);
    for (const auto& [a, b] : ends) {
      neighbours_[next[a]++] = b;
      neighbours_[next[b]++] = a;
    }
  }

  std::span<const SystemIndex> neighboursOf(SystemIndex system) const {
    return {neighbours_.data() + start_[system], neighbours_.data() + start_[system + 1]};
  }

 private:
  std::vector<std::size_t> start_;  // system i's neighbours are neighbours_[start_[i], start_[i+1])
  std::vector<SystemIndex> neighbours_;
};

std::vector<SystemIndex> habitableSystems(const std::vector<StarSystem>& systems) {
  std::vector<SystemIndex> habitable;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    if (systems[i].hasHabitable()) habitable.push_back(static_cast<SystemIndex>(i));
  }
  return habitable;
}

// In doubles: the differences and squares of far positions do not fit in 64-bit integers.
double squaredPlaneDistance(const StarSystem& a, const StarSystem& b) {
  const double dx = static_cast<double>(a.mapPos.x) - static_cast<double>(b.mapPos.x);
  const double dy = static_cast<double>(a.mapPos.y) - static_cast<double>(b.mapPos.y);
  return dx * dx + dy * dy;
}

// How far `system` lies from the nearest of `capitals`, squared.
double gapTo(const std::vector<StarSystem>& systems, const std::vector<SystemIndex>& capitals,
             SystemIndex system) {
  double nearest = std::numeric_limits<double>::infinity();
  for (SystemIndex capital : capitals)
    nearest = std::min(nearest, squaredPlaneDistance(systems[capital], systems[system]));
  return nearest;
}

SystemIndex takeAt(std::vector<SystemIndex>& free, std::size_t at) {
  const SystemIndex taken = free[at];
  free[at] = free.back();
  free.pop_back();
  return taken;
}

// Farthest-point choice among random candidates: spread like a full farthest-point search at a
// cost that does not grow with the sector.
std::vector<SystemIndex> chooseCapitals(const std::vector<StarSystem>& systems,
                                        std::vector<SystemIndex> free, std::size_t count,
                                        RandomSource& random) {
  std::vector<SystemIndex> capitals;
  const auto lastOf = [&] { return static_cast<std::int64_t>(free.size()) - 1; };
  capitals.push_back(takeAt(free, static_cast<std::size_t>(random.draw(0, lastOf()))));
  while (capitals.size() < count) {
    std::vector<std::size_t> candidates;
    if (free.size() <= static_cast<std::size_t>(kCapitalCandidates)) {
      for (std::size_t i = 0; i < free.size(); ++i)
        candidates.push_back(i);
    } else {
      for (int i = 0; i < kCapitalCandidates; ++i)
        candidates.push_back(static_cast<std::size_t>(random.draw(0, lastOf())));
    }
    std::size_t best = candidates.front();
    double bestGap = -1;
    for (std::size_t candidate : candidates) {
      const double gap = gapTo(systems, capitals, free[candidate]);
      if (gap > bestGap) {
        best = candidate;
        bestGap = gap;
      }
    }
    capitals.push_back(takeAt(free, best));
  }
  return capitals;
}

std::vector<std::size_t> drawSizes(std::size_t factions, std::size_t habitable,
                                   RandomSource& random) {
  const auto most = static_cast<std::int64_t>(std::max<std::size_t>(1, habitable / factions));
  const std::int64_t least = std::max<std::int64_t>(1, most / 2);
  std::vector<std::size_t> sizes;
  for (std::size_t i = 0; i < factions; ++i)
    sizes.push_back(static_cast<std::size_t>(random.draw(least, most)));
  return sizes;
}

// One faction's breadth-first growth: the systems it may take next, in the order it found them.
struct Growth {
  std::vector<SystemIndex> queue;
  std::size_t head = 0;
  std::size_t room = 0;  // systems it may still take
};

void claim(std::vector<FactionId>& owner, const JumpGraph& graph, Growth& growth, FactionId id,
           SystemIndex system) {
  owner[system] = id;
  --growth.room;
  for (SystemIndex next : graph.neighboursOf(system)) {
    if (owner[next] == kNoFaction) growth.queue.push_back(next);
  }
}

// Lets a faction take the first free system it has found, if any and if it has room; whether it
// took one.
bool takeNext(std::vector<FactionId>& owner, const JumpGraph& graph, Growth& growth, FactionId id) {
  while (growth.room > 0 && growth.head < growth.queue.size()) {
    const SystemIndex next = growth.queue[growth.head++];
    if (owner[next] != kNoFaction) continue;
    claim(owner, graph, growth, id, next);
    return true;
  }
  return false;
}

// Each faction takes one system a turn, in turn, until none can take more. The capitals are
// claimed first, so that no faction grows into another's capital.
std::vector<FactionId> grow(std::size_t systemCount, const JumpGraph& graph,
                            const std::vector<SystemIndex>& capitals,
                            const std::vector<std::size_t>& sizes) {
  std::vector<FactionId> owner(systemCount, kNoFaction);
  for (std::size_t f = 0; f < capitals.size(); ++f)
    owner[capitals[f]] = static_cast<FactionId>(f + 1);
  std::vector<Growth> growths(capitals.size());
  for (std::size_t f = 0; f < capitals.size(); ++f) {
    growths[f].room = sizes[f];
    claim(owner, graph, growths[f], static_cast<FactionId>(f + 1), capitals[f]);
  }
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t f = 0; f < growths.size(); ++f) {
      if (takeNext(owner, graph, growths[f], static_cast<FactionId>(f + 1))) grew = true;
    }
  }
  return owner;
}

}  // namespace

std::optional<std::string> factionCountProblem(std::int64_t count) {
  if (count >= 0 && count <= kMaxGeneratedFactions) return std::nullopt;
  return fmt::format("the number of factions must be 0 to {}", kMaxGeneratedFactions);
}

std::uint64_t factionsSeed(std::uint64_t runSeed) {
  // splitmix64 of the seed offset by a constant of our own, other than the names' one.
  std::uint64_t z = runSeed + 0x66616374696F6Eull * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

FactionList generateFactions(int count, const std::vector<StarSystem>& systems,
                             const std::vector<Jump>& jumps, RandomSource& random) {
  if (const auto problem = factionCountProblem(count)) {
    throw Error(Error::Kind::kInvalidValue, *problem, {}, fmt::format("{}", count));
  }
  const std::vector<SystemIndex> habitable = habitableSystems(systems);
  const std::size_t made = std::min(static_cast<std::size_t>(count), habitable.size());
  if (made == 0) return FactionList();
  const std::vector<SystemIndex> capitals = chooseCapitals(systems, habitable, made, random);
  const std::vector<std::size_t> sizes = drawSizes(made, habitable.size(), random);
  const std::vector<std::string> colours = factionColours(made, random);
  const std::vector<std::string> names = factionNames(made, random);

  FactionList factions(systems.size());
  for (std::size_t f = 0; f < made; ++f)
    factions.add(Faction{names[f], colours[f], kDefaultReach, false});
  const std::vector<FactionId> owner =
      grow(systems.size(), JumpGraph(systems, habitable, jumps), capitals, sizes);
  for (std::size_t system = 0; system < owner.size(); ++system) {
    if (owner[system] != kNoFaction) factions.assign(system, owner[system]);
  }
  return factions;
}

FactionList generateFactions(int count, const std::vector<StarSystem>& systems,
                             const std::vector<Jump>& jumps, std::uint64_t seed) {
  NameStream stream(seed);
  return generateFactions(count, systems, jumps, stream);
}

std::string fewerFactionsWarning(int asked, const FactionList& made) {
  if (made.count() >= static_cast<std::size_t>(std::max(asked, 0))) return {};
  return fmt::format("{} faction{} made instead of {}: the sector has only {} habitable system{}",
                     made.count(), made.count() == 1 ? " was" : "s were", asked, made.count(),
                     made.count() == 1 ? "" : "s");
}

}  // namespace corv
