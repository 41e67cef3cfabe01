/*
 * Checks a faction's fields and answers with a clause saying what is wrong, or nothing;
 * factionProblem puts its own words before the other checks' clauses, so a reach of 16 gives "has
 * a reach that is not a reach of 0 to 15 cells".
 */
#include "factions/faction.h"

#include <fmt/format.h>

#include "stars/system_name_rule.h"

namespace corv {

namespace {

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::optional<std::string> colourProblem(std::string_view colour) {
  // The size test comes first, so an empty colour never reaches colour[0].
  if (colour.size() != 7 || colour[0] != '#') return "is not written #rrggbb";
  for (char c : colour.substr(1)) {
    if (!isHexDigit(c)) return "is not written #rrggbb";
  }
  return std::nullopt;
}

std::optional<std::string> reachProblem(std::int64_t reach) {
  if (reach < 0 || reach > kMaxReach)
    return fmt::format("is not a reach of 0 to {} cells", kMaxReach);
  return std::nullopt;
}

std::optional<std::string> factionProblem(const Faction& faction) {
  if (faction.name.empty()) return "has an empty name";
  if (auto problem = nameProblem(faction.name)) return "has a name that " + *problem;
  if (auto problem = colourProblem(faction.colour)) return "has a colour that " + *problem;
  if (auto problem = reachProblem(faction.reach)) return "has a reach that " + *problem;
  return std::nullopt;
}

}  // namespace corv
