// FactionAreas: what a map draws of a sector's factions: their territories on the map's page,
// outlined, with the factions' names and colours for the legend.
//
// Made from the systems' positions and the FactionList each time the factions or their members
// change (the territory is never stored). The box is the map's cells, 1 to maxX by 1 to maxY:
// territory beyond the map's edge is cut off along it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "factions/faction_list.h"
#include "factions/territory.h"
#include "factions/territory_outline.h"
#include "stars/star_system.h"

namespace corv {

struct FactionAreas {
  std::vector<Faction> factions;  // faction i + 1, every one of the list, held cells or not
  // By faction number, only factions that hold cells; none when made without them.
  std::vector<FactionOutline> outlines;
  std::shared_ptr<const Territory> territory;  // who holds each cell of the map, for lookups

  bool empty() const { return factions.empty(); }
};

// Whether areas come with their outlines: files draw the borders as paths, while a view painting
// pixel by pixel reads the territory alone and is spared the time outlining takes (most of it).
enum class Outlines { kMade, kLeftOut };

// The areas of `factions` (sized to `systems`, or empty) on a map of maxX by maxY cells. An empty
// list gives empty areas without looking at the systems. Throws as Territory does.
FactionAreas factionAreas(std::span<const StarSystem> systems, const FactionList& factions,
                          std::int64_t maxX, std::int64_t maxY,
                          Outlines outlines = Outlines::kMade);

}  // namespace corv
