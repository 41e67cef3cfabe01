/*
 * Makes each faction name from a drawn place name and a drawn kind word, with one NameGenerator
 * and one UniqueNames shared by the whole call, so names are distinct within a call but not
 * between calls.
 */
#include "factions/faction_names.h"

#include "names/name_generator.h"
#include "names/unique_names.h"

namespace corv {
namespace {

// A name that repeats is drawn again this often before it takes a suffix.
constexpr int kFreshDraws = 4;

std::string drawName(NameGenerator& places, RandomSource& random) {
  std::string name = places.next();
  const auto kind = random.draw(0, static_cast<std::int64_t>(kFactionKinds.size()) - 1);
  name += ' ';
  name += kFactionKinds[static_cast<std::size_t>(kind)];
  return name;
}

}  // namespace

std::vector<std::string> factionNames(std::size_t count, RandomSource& random) {
  std::vector<std::string> names;
  if (count == 0) return names;
  NameGenerator places(random);
  UniqueNames given(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string name;
    bool fresh = false;
    for (int attempt = 0; attempt < kFreshDraws && !fresh; ++attempt) {
      name = drawName(places, random);
      fresh = given.insert(name);
    }
    // When the draws run out, `name` still holds the last repeat, and that one goes to distinct()
    // for its suffix.
    names.push_back(fresh ? std::move(name) : given.distinct(std::move(name)));
  }
  return names;
}

}  // namespace corv
