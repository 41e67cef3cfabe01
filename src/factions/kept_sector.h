// A finished sector kept for what comes after the run that made or loaded it: an export, a route
// planned in it, an edit of its structure.
//
// It sits with the factions rather than with the systems because it holds the sector's factions,
// and nothing of it needs more than the systems, their jumps, their notes and those factions.
#pragma once

#include <vector>

#include "factions/faction_list.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"
#include "stars/star_system.h"
#include "stars/system_notes.h"

namespace corv {

struct KeptSector {
  MapParameters params;  // as the map was drawn: the form's, or fitted to a loaded sector
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  SectorNotes notes;  // read from a JSON document that holds them; none for a new sector
  // The sector's factions and their members: sized to `systems` (factions.systemCount() ==
  // systems.size()) when the sector has any, empty with no systems otherwise.
  FactionList factions{};
};

}  // namespace corv
