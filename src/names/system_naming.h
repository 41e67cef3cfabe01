// How the systems of a new sector are named: numbered (S000, S001, ... from the process-wide
// counter, as constructed), generated place names, or the user's own list.
//
// Names are drawn from a random stream of their own, seeded from the run's seed (namesSeed), so
// that the sector's stars and jumps are the same whatever the naming and one seed gives the same
// names every time. The systems are named after their jumps are found by place, and before the
// jumps take the systems' names: the jumps join the same pairs of systems under any naming, and
// a list can go to the systems with the most routes. Making systems still advances the
// process-wide counter; only their names change.
//
// No two systems of a sector share a name: a name that repeats gets a suffix (" II", " III",
// ...). A list's names are taken in an order shuffled by the names' stream and go to the systems
// in the order of listOrder (list_order.h): habitable systems with routes, most routes first,
// then the other habitable systems, then the rest. The systems the list does not reach get
// generated names, in system-list order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/name_list.h"
#include "stars/random_source.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

enum class NamingKind { kNumbered, kGenerated, kList };

struct SystemNaming {
  NamingKind kind = NamingKind::kNumbered;
  NameList list;           // the names, for kList
  std::uint64_t seed = 0;  // of the names' stream; namesSeed of the run's seed
};

// The kind a word of the command line or the form names: "numbered" or "generated"; nullopt
// for anything else (a list is chosen by giving its file).
std::optional<NamingKind> namingKindNamed(std::string_view word);

// The seed of the names' stream for a run seeded with `runSeed`: a different stream from the
// run's own, never drawn from by the stars.
std::uint64_t namesSeed(std::uint64_t runSeed);

struct NamingOutcome {
  std::uint64_t fromList = 0;   // systems named from the list
  std::uint64_t generated = 0;  // systems given generated names
};

// Names `systems`, whose jumps are `jumps`, as `naming` says, drawing from `names`; numbered
// naming leaves them as they are and draws nothing. Generated names are the same whatever the
// jumps. `progress`, when given, hears now and then how many systems have been named; what it
// throws stops the naming. Requires what listOrder requires.
NamingOutcome nameSystems(const SystemNaming& naming, RandomSource& names,
                          std::vector<StarSystem>& systems, const std::vector<IndexedJump>& jumps,
                          const ProgressFn& progress = {});

// The same with the names' stream (a NameStream) seeded from naming.seed.
NamingOutcome nameSystems(const SystemNaming& naming, std::vector<StarSystem>& systems,
                          const std::vector<IndexedJump>& jumps, const ProgressFn& progress = {});

// A sentence telling that the list ran out, how far it went and that generated names followed;
// empty when it did not run out.
std::string exhaustedListWarning(const SystemNaming& naming, const NamingOutcome& outcome);

}  // namespace corv
