// The factions an export draws on its map.
#pragma once

#include "factions/faction_areas.h"
#include "map/scene.h"
#include "run/generation_run.h"

namespace corv {

// The areas of the factions of `sector` on the map of `scene`, its cells 1 to scene.maxX by 1 to
// scene.maxY; empty when the sector has no factions. Those the sector brings
// (FinishedSector::areas, made for its map) when they are of this map's size, else made into
// `made`: the returned areas live as long as the one of the two they are. Throws as factionAreas
// does.
const FactionAreas& exportFactionAreas(const FinishedSector& sector, const Scene& scene,
                                       FactionAreas& made);

}  // namespace corv
