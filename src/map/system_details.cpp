/*
 * Gathers what is shown about one system, turns it into text, and finds systems by name.
 * systemDetails copies names and types out of the scene into a record that detailsText formats
 * without needing the scene. SystemFinder keeps only system indices sorted by name and bisects
 * them, reading the names from the scene at each lookup; the scene must therefore outlive the
 * finder and keep its names unchanged.
 */
#include "map/system_details.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <tuple>

#include "map/xml_text.h"

namespace corv {
namespace {

bool isHabitableType(std::string_view type) {
  // Only the first letter decides; the subtype and any suffix play no part.
  return !type.empty() && (type[0] == 'F' || type[0] == 'G' || type[0] == 'K');
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  // The view is narrowed and nothing is copied. Text made only of blanks ends up empty, which
  // stops both loops.
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

}  // namespace

SystemDetails systemDetails(const Scene& scene, std::size_t system) {
  SystemDetails details;
  details.name = std::string(scene.name(system));
  const SceneCell& cell = scene.cell(system);
  details.x = cell.x;
  details.y = cell.y;
  details.z = cell.z;
  for (const SceneStar& star : scene.stars(system)) {
    const std::string& type = scene.types[star.type].name;
    details.spectralTypes.push_back(type);
    details.habitable = details.habitable || isHabitableType(type);
  }
  details.starCount = details.spectralTypes.size();
  for (const SceneJump& jump : scene.jumps()) {
    if (jump.from != system && jump.to != system) continue;
    // For a jump to itself both ends match, so `other` is the system itself and the route is
    // listed once.
    const std::size_t other = jump.from == system ? jump.to : jump.from;
    details.routes.push_back({other, std::string(scene.name(other)), jump.distance});
  }
  std::stable_sort(
      details.routes.begin(), details.routes.end(), [](const JumpRoute& a, const JumpRoute& b) {
        // The index is the last tie-break, so different systems with the same name and distance
        // still have a fixed order.
        return std::tie(a.distance, a.name, a.system) < std::tie(b.distance, b.name, b.system);
      });
  return details;
}

std::string detailsText(const SystemDetails& details) {
  std::string text;
  auto out = std::back_inserter(text);
  // Only a positive z needs a sign added: 2 prints as "+2", 0 as "0", and -3 brings its own minus.
  fmt::format_to(out, "{}\nx {}, y {}, z {}{}\n", displayText(details.name), details.x, details.y,
                 details.z > 0 ? "+" : "", details.z);
  fmt::format_to(out, "{} star{}:", details.starCount, details.starCount == 1 ? "" : "s");
  for (const std::string& type : details.spectralTypes)
    fmt::format_to(out, " {}", type);
  text.append(details.habitable ? "\nhabitable\n" : "\nnot habitable\n");
  if (details.routes.empty()) {
    text.append("no jump routes\n");
    return text;
  }
  text.append("jump routes:\n");
  for (const JumpRoute& route : details.routes)
    fmt::format_to(out, "  {}  {}\n", displayText(route.name), route.distance);
  return text;
}

SystemFinder::SystemFinder(const Scene& scene) : scene_(scene), byName_(scene.size()) {
  for (std::size_t i = 0; i < byName_.size(); ++i)
    byName_[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(byName_.begin(), byName_.end(), [&scene](std::uint32_t a, std::uint32_t b) {
    return scene.name(a) < scene.name(b);
  });
}

SystemFinder::SystemFinder(const Scene& renamed, const SystemFinder& before, std::size_t system)
    : scene_(renamed), byName_(before.byName_) {
  const auto moved = static_cast<std::uint32_t>(system);
  // The entry must go before the search below: it still sits where the old name belonged, and the
  // list would not be sorted by the new names. The other names are unchanged, so their order
  // holds. `system` must be in the list, since erase needs an existing entry.
  byName_.erase(std::find(byName_.begin(), byName_.end(), moved));
  // Equal names stay in list order, as the stable sort of a new finder leaves them.
  const std::string_view name = renamed.name(system);
  // Renaming system 1 to a name that systems 0 and 4 already hold puts it between them.
  const auto at = std::lower_bound(byName_.begin(), byName_.end(), moved,
                                   [&renamed, name](std::uint32_t i, std::uint32_t m) {
                                     const std::string_view other = renamed.name(i);
                                     return other < name || (other == name && i < m);
                                   });
  byName_.insert(at, moved);
}

std::optional<std::size_t> SystemFinder::find(std::string_view query) const {
  query = trimmed(query);
  if (query.empty()) return std::nullopt;
  // An exact match sorts before every longer name that begins with it.
  const auto first =
      std::lower_bound(byName_.begin(), byName_.end(), query,
                       [this](std::uint32_t i, std::string_view q) { return scene_.name(i) < q; });
  // `first` is the lowest name not below the query; if it does not begin with the query, no name
  // does. With "S045" and "S123", the query "S1" finds "S123".
  if (first == byName_.end() || !scene_.name(*first).starts_with(query)) return std::nullopt;
  return *first;
}

}  // namespace corv
