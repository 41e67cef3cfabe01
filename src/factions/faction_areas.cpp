/*
 * Gathers what a map draws of the factions: copies of their records in number order, then the
 * territory, then outlines traced from it when asked for.
 */
#include "factions/faction_areas.h"

namespace corv {

FactionAreas factionAreas(std::span<const StarSystem> systems, const FactionList& factions,
                          std::int64_t maxX, std::int64_t maxY, Outlines outlines) {
  FactionAreas areas;
  // The territory pointer stays null here, so callers must check before following it.
  if (factions.empty()) return areas;
  // Counted wider than a FactionId, which a full list's last number would wrap.
  for (std::size_t id = 1; id <= factions.count(); ++id)
    areas.factions.push_back(factions.faction(static_cast<FactionId>(id)));
  // Kept in the systems' order, which membership is indexed by too.
  std::vector<CellPos> positions;
  positions.reserve(systems.size());
  for (const StarSystem& system : systems)
    positions.push_back(system.mapPos);
  areas.territory =
      std::make_shared<const Territory>(positions, factions, CellBox{1, 1, maxX, maxY});
  if (outlines == Outlines::kMade) areas.outlines = outlineTerritory(*areas.territory);
  return areas;
}

}  // namespace corv
