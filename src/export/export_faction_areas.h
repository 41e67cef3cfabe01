// The factions an export draws on its map.
#pragma once

#include "factions/faction_areas.h"
#include "map/scene.h"
#include "run/generation_run.h"

namespace corv {

// The areas of the factions of `sector` on the map of `scene`, its cells 1 to scene.maxX by 1 to
// scene.maxY; empty when the sector has no factions. Throws as factionAreas does.
FactionAreas exportFactionAreas(const FinishedSector& sector, const Scene& scene);

}  // namespace corv
