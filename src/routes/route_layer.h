// The route drawn on the map: on the SVG map in a layer of its own, and on the pictures made from
// the map's layout (render/route_paint.h), which draw it the same way.
//
// The layer "route" lies over the jump lines and under the star symbols and names: an orange line
// (rgb(255,140,0)) through the drawn positions of the stops, 14 layout units wide with round
// joins, and a ring around each end, 140 units across and 10 wide (one ring when the route has no
// jump). Each lies on a dark casing, the same shape 12 units wider: among thousands of stars,
// orange ones too, the route is the one bright line with a dark edge, at any scale. Coordinates
// and sizes are layout units multiplied by p2mm, as everywhere in the map.
// A map asked for without a route has no such layer and is unchanged.
#pragma once

#include <cstdint>
#include <vector>

#include "map/text_sink.h"
#include "routes/route.h"
#include "stars/star_system.h"

namespace corv {

inline constexpr const char* kRouteColour = "rgb(255,140,0)";
// The same colour as channels, for painting.
inline constexpr std::uint8_t kRouteRed = 255;
inline constexpr std::uint8_t kRouteGreen = 140;
inline constexpr std::uint8_t kRouteBlue = 0;
// The casing under the line and the rings.
inline constexpr const char* kRouteCasingColour = "rgb(16,16,32)";
inline constexpr std::uint8_t kRouteCasingRed = 16;
inline constexpr std::uint8_t kRouteCasingGreen = 16;
inline constexpr std::uint8_t kRouteCasingBlue = 32;
// Sizes in layout units.
inline constexpr double kRouteLineWidth = 14;
inline constexpr double kRouteRingRadius = 70;
inline constexpr double kRouteRingWidth = 10;
inline constexpr double kRouteCasingMargin = 12;  // how much wider the casing is

// The route as drawn: the drawn positions of its stops in order, in layout units. `systems` must
// have their drawnPos set.
std::vector<Point> routePoints(const Route& route, const std::vector<StarSystem>& systems);

// The layer's content (without its group tags) for the route drawn through `points`: nothing for
// no point, a ring for one, else the line and a ring at each end.
void writeRouteLayer(TextSink& out, const std::vector<Point>& points);

}  // namespace corv
