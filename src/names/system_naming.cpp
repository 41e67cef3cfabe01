#include "names/system_naming.h"

#include <fmt/format.h>

#include <utility>

#include "names/list_order.h"
#include "names/name_generator.h"
#include "names/name_stream.h"
#include "names/unique_names.h"

namespace corv {
namespace {

// Generated names are drawn again this often before a repeat is given a suffix: with enough
// names a short one comes up twice, and a fresh name reads better than "Talen II".
constexpr int kFreshDraws = 4;

std::string freshName(NameGenerator& generator, UniqueNames& given) {
  std::string name;
  for (int i = 0; i < kFreshDraws; ++i) {
    name = generator.next();
    if (given.insert(name)) return name;
  }
  return given.distinct(std::move(name));
}

// The first `count` names of the list in shuffled order: a Fisher-Yates shuffle stopped after
// `count` places, which gives the same names as a complete one.
std::vector<std::string> shuffledNames(const NameList& list, std::size_t count,
                                       RandomSource& names) {
  std::vector<std::string> order = list.names;
  const auto last = static_cast<std::int64_t>(order.size()) - 1;
  for (std::size_t i = 0; i < count; ++i) {
    const auto j = names.draw(static_cast<std::int64_t>(i), last);
    std::swap(order[i], order[static_cast<std::size_t>(j)]);
  }
  order.resize(count);
  return order;
}

}  // namespace

std::optional<NamingKind> namingKindNamed(std::string_view word) {
  if (word == "numbered") return NamingKind::kNumbered;
  if (word == "generated") return NamingKind::kGenerated;
  return std::nullopt;
}

std::uint64_t namesSeed(std::uint64_t runSeed) {
  // splitmix64 of the seed offset by a constant of our own: a stream unrelated to the run's.
  std::uint64_t z = runSeed + 0x6E616D6573ull * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

NamingOutcome nameSystems(const SystemNaming& naming, RandomSource& names,
                          std::vector<StarSystem>& systems, const std::vector<IndexedJump>& jumps,
                          const ProgressFn& progress) {
  NamingOutcome outcome;
  if (naming.kind == NamingKind::kNumbered || systems.empty()) return outcome;
  UniqueNames given(systems.size());
  // Only a list leaves systems named before the generated names come.
  std::vector<bool> fromList;
  if (naming.kind == NamingKind::kList) {
    const std::vector<std::uint32_t> places = listOrder(systems, jumps, naming.list.names.size());
    fromList.assign(systems.size(), false);
    std::vector<std::string> shuffled = shuffledNames(naming.list, places.size(), names);
    for (std::size_t i = 0; i < places.size(); ++i) {
      systems[places[i]].name = given.distinct(std::move(shuffled[i]));
      fromList[places[i]] = true;
    }
    outcome.fromList = places.size();
  }
  if (outcome.fromList == systems.size()) return outcome;
  NameGenerator generator(names);
  constexpr std::size_t kProgressStep = 1 << 16;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    if (progress && i % kProgressStep == 0) progress(i, systems.size());
    if (!fromList.empty() && fromList[i]) continue;
    systems[i].name = freshName(generator, given);
    ++outcome.generated;
  }
  return outcome;
}

NamingOutcome nameSystems(const SystemNaming& naming, std::vector<StarSystem>& systems,
                          const std::vector<IndexedJump>& jumps, const ProgressFn& progress) {
  NameStream names(naming.seed);
  return nameSystems(naming, names, systems, jumps, progress);
}

std::string exhaustedListWarning(const SystemNaming& naming, const NamingOutcome& outcome) {
  if (naming.kind != NamingKind::kList || outcome.generated == 0) return {};
  return fmt::format("{} holds {} names for {} systems; the other {} have generated names",
                     naming.list.file, naming.list.names.size(),
                     outcome.fromList + outcome.generated, outcome.generated);
}

}  // namespace corv
