// How the systems of a new sector are named: numbered (S000, S001, ... from the process-wide
// counter, as constructed), generated place names, or the user's own list.
//
// Names are drawn from a random stream of their own, seeded from the run's seed (namesSeed), so
// that the sector's stars and jumps are the same whatever the naming and one seed gives the same
// names every time. The systems are named after they are made and before their jumps are found,
// and jumps refer to systems by name: the jumps join the same pairs of systems under any naming.
// Making systems still advances the process-wide counter; only their names change.
//
// No two systems of a sector share a name: a name that repeats gets a suffix (" II", " III",
// ...). A list is used in an order shuffled by the names' stream; when it runs out, generated
// names continue.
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

// Names `systems` as `naming` says, drawing from `names`; numbered naming leaves them as they
// are and draws nothing. `progress`, when given, hears now and then how many systems have been
// named; what it throws stops the naming.
NamingOutcome nameSystems(const SystemNaming& naming, RandomSource& names,
                          std::vector<StarSystem>& systems, const ProgressFn& progress = {});

// The same with the names' stream (a NameStream) seeded from naming.seed.
NamingOutcome nameSystems(const SystemNaming& naming, std::vector<StarSystem>& systems,
                          const ProgressFn& progress = {});

// A sentence telling that the list ran out, how far it went and that generated names followed;
// empty when it did not run out.
std::string exhaustedListWarning(const SystemNaming& naming, const NamingOutcome& outcome);

}  // namespace corv
