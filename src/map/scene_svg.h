// The map file's sector-dependent parts made from a Scene: the gradient definitions and the
// jumps, stars and names layers, as make_map.h's document frame writes them.
//
// The text is byte for byte that of the held stages (createMapSymbols, findConnections,
// writeNames) for the same sector, since the scene holds the values they compute.
#pragma once

#include "map/def_dict.h"
#include "map/make_map.h"
#include "map/scene.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"

namespace corv {

// The gradient definitions of the scene's types, in the order of their first drawing.
DefDict sceneDefinitions(const Scene& scene);

// The writers of the three layers. The scene must outlive them. Reads `scale` and `printZ` of
// the scene.
MapLayerWriters sceneLayers(const Scene& scene);

}  // namespace corv
