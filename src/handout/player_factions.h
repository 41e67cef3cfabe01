// PlayerFactions: what the players may learn of a sector's factions, and nothing more.
//
// The handout goes to the players, so a hidden faction must leave no trace in it: not its name
// or colour, not which systems it holds, not even the shape its territory carves out of the
// others'. The factions kept here are those not hidden, numbered 1 to count() in their order in
// the sector; a system of a hidden faction belongs to none; and the territories are computed as
// though the hidden factions did not exist, so that the neutral space is what the players see.
// Nothing built from a PlayerFactions can therefore show a hidden faction.
#pragma once

#include <vector>

#include "factions/faction_list.h"
#include "factions/territory_outline.h"
#include "map/scene.h"

namespace corv {

struct PlayerFactions {
  FactionList list;                      // the visible factions and their member systems
  std::vector<FactionOutline> outlines;  // their territories on the map's cells, numbered as `list`

  bool empty() const { return list.empty(); }
};

// The players' view of `factions` (null, empty, or one entry per system of `scene`) on the map
// of `scene` (cells 1 to maxX by 1 to maxY, each system in the cell of its x and y). Empty when
// there are no factions or all of them are hidden. Throws Error(kInvalidValue) when `factions`
// holds another number of systems than `scene`, and as Territory does.
PlayerFactions playerFactions(const Scene& scene, const FactionList* factions);

}  // namespace corv
