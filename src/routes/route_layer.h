// The route drawn on the SVG map, in a layer of its own.
//
// The layer "route" lies over the jump lines and under the star symbols and names: an orange line
// (rgb(255,140,0)) through the drawn positions of the stops, 14 layout units wide with round
// joins, and a ring around each end, 140 units across and 10 wide (one ring when the route has no
// jump). Coordinates and sizes are layout units multiplied by p2mm, as everywhere in the map.
// A map asked for without a route has no such layer and is unchanged.
#pragma once

#include <vector>

#include "map/text_sink.h"
#include "routes/route.h"
#include "stars/star_system.h"

namespace corv {

inline constexpr const char* kRouteColour = "rgb(255,140,0)";

// The layer's content (without its group tags): `systems` must have their drawnPos set.
void writeRouteLayer(TextSink& out, const Route& route, const std::vector<StarSystem>& systems);

}  // namespace corv
