/*
 * Looks systems up by name with a linear scan over the list. systemNamed() wants exactly one match
 * and otherwise throws an error that helps the user choose, drawing its suggestions from
 * namesBeginningAlike(). The two helpers that offer names share a small ordered set, which never
 * holds more than `limit` names once keepFirst() returns.
 */
#include "routes/route_names.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "common/error.h"

namespace corv {
namespace {

// Written out rather than taken from the C library, so that the result does not depend on the
// locale.
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Counts bytes, so the shared part may end inside a multi-byte character; the count is only
// compared, never used to cut a name.
std::size_t sharedBeginning(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && lower(a[n]) == lower(b[n]))
    ++n;
  return n;
}

// Keeps the `limit` first names in name order, without repeats.
void keepFirst(std::set<std::string_view>& names, std::string_view name, std::size_t limit) {
  // A full set needs only names that sort before its last one. `limit` must be 1 or more, as an
  // empty set has no last name; the callers return early on 0.
  if (names.size() == limit && !(name < *names.rbegin())) return;
  names.insert(name);
  if (names.size() > limit) names.erase(std::prev(names.end()));
}

std::vector<std::string> toStrings(const std::set<std::string_view>& names) {
  return {names.begin(), names.end()};
}

std::string quotedList(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names)
    out += fmt::format("{}\"{}\"", out.empty() ? "" : ", ", name);
  return out;
}

}  // namespace

std::vector<std::string> namesBeginningAlike(const std::vector<StarSystem>& systems,
                                             std::string_view name, std::size_t limit) {
  // Starting at 1 leaves out names that share not even the first character.
  std::size_t longest = 1;
  std::set<std::string_view> alike;
  if (limit == 0) return {};
  for (const StarSystem& s : systems) {
    const std::size_t shared = sharedBeginning(name, s.name);
    if (shared < longest) continue;
    // A longer match makes the names collected so far worthless. For "Solar", "Sirius" shares 1
    // character and is kept until "Sol" shares 3.
    if (shared > longest) {
      longest = shared;
      alike.clear();
    }
    keepFirst(alike, s.name, limit);
  }
  return toStrings(alike);
}

std::vector<std::string> namesStartingWith(const std::vector<StarSystem>& systems,
                                           std::string_view prefix, std::size_t limit) {
  std::set<std::string_view> found;
  if (limit == 0) return {};
  for (const StarSystem& s : systems) {
    // An empty prefix matches every name.
    if (sharedBeginning(prefix, s.name) == prefix.size()) keepFirst(found, s.name, limit);
  }
  return toStrings(found);
}

std::uint32_t systemNamed(const std::vector<StarSystem>& systems, std::string_view name,
                          const std::string& label) {
  // All matches are collected, not just the first two, because the error lists the position of
  // each.
  std::vector<std::uint32_t> matches;
  for (std::uint32_t s = 0; s < systems.size(); ++s) {
    if (systems[s].name == name) matches.push_back(s);
  }
  if (matches.size() == 1) return matches[0];
  if (matches.empty()) {
    const auto alike = namesBeginningAlike(systems, name, 3);
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("{}: no system is named \"{}\"{}", label, name,
                            alike.empty() ? "" : "; names that begin alike: " + quotedList(alike)));
  }
  std::string where;
  for (std::uint32_t s : matches) {
    where += fmt::format("{}({},{},{})", where.empty() ? "" : ", ", systems[s].x, systems[s].y,
                         systems[s].z);
  }
  throw Error(Error::Kind::kInvalidValue,
              fmt::format("{}: {} systems are named \"{}\", at {}; a route needs a name that only "
                          "one system bears",
                          label, matches.size(), name, where));
}

}  // namespace corv
