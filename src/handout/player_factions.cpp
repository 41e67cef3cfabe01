/*
 * Filters a sector's factions down to the visible ones and builds territories from that reduced
 * list alone. Visible factions are numbered first, systems are assigned through that numbering,
 * and only then are territory and outlines computed, because they read the finished list.
 */
#include "handout/player_factions.h"

#include <fmt/format.h>

#include "common/error.h"
#include "factions/territory.h"

namespace corv {

PlayerFactions playerFactions(const Scene& scene, const FactionList* factions) {
  PlayerFactions seen;
  if (factions == nullptr || factions->empty()) return seen;
  if (factions->systemCount() != scene.size()) {
    throw Error(
        Error::Kind::kInvalidValue,
        fmt::format("the handout needs the faction of each of the map's {} systems", scene.size()),
        {}, std::to_string(factions->systemCount()));
  }
  seen.list = FactionList(scene.size());
  // What each faction of the sector becomes: its number among the visible ones, or none.
  std::vector<FactionId> visibleId(factions->count() + 1, kNoFaction);
  // With factions 1 and 3 visible and 2 hidden, 1 stays 1, 3 becomes 2, and 2 keeps kNoFaction.
  for (std::size_t id = 1; id <= factions->count(); ++id) {
    const Faction& faction = factions->faction(static_cast<FactionId>(id));
    if (!faction.hidden) visibleId[id] = seen.list.add(faction);
  }
  if (seen.list.empty()) return PlayerFactions();
  std::vector<CellPos> positions;
  positions.reserve(scene.size());
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const FactionId id = visibleId[factions->memberOf(i)];
    if (id != kNoFaction) seen.list.assign(i, id);
    // Unassigned systems get a position too, so that index i means the same system here and in the
    // list.
    positions.push_back({scene.cell(i).x, scene.cell(i).y});
  }
  const Territory territory(positions, seen.list, CellBox{1, 1, scene.maxX, scene.maxY});
  seen.outlines = outlineTerritory(territory);
  return seen;
}

}  // namespace corv
