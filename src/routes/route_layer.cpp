/*
 * Turns a route into SVG elements in two steps: its stops into drawn positions, then those into a
 * line and end rings. SVG paints in document order, so each casing is written before the coloured
 * shape it surrounds, and the rings come after the line.
 */
#include "routes/route_layer.h"

#include <fmt/format.h>

#include <iterator>
#include <utility>

#include "common/fixed6.h"
#include "map/map_units.h"

namespace corv {
namespace {

// The ring around an end, its casing first.
std::string ring(Point at) {
  std::string out;
  // The casing stroke is 10 + 12 = 22 units wide on the same radius, so 6 units show on each side
  // of the ring.
  for (const auto& [colour, width] :
       {std::pair{kRouteCasingColour, kRouteRingWidth + kRouteCasingMargin},
        std::pair{kRouteColour, kRouteRingWidth}}) {
    fmt::format_to(
        std::back_inserter(out),
        "<circle cx=\"{}\" cy=\"{}\" r=\"{}\" style=\"fill:none; stroke:{}; stroke-width:{}\" />\n",
        Fixed6{at.x * p2mm}, Fixed6{at.y * p2mm}, Fixed6{kRouteRingRadius * p2mm}, colour,
        Fixed6{width * p2mm});
  }
  return out;
}

}  // namespace

std::vector<Point> routePoints(const Route& route, const std::vector<StarSystem>& systems) {
  std::vector<Point> points;
  points.reserve(route.stops.size());
  // Each stop's index must be valid in `systems`, the list the route was found in.
  for (const RouteStop& stop : route.stops)
    points.push_back(systems[stop.system].drawnPos);
  return points;
}

void writeRouteLayer(TextSink& out, const std::vector<Point>& points) {
  if (points.empty()) return;
  if (points.size() > 1) {
    // Built once, since the casing and the line run through the same points.
    std::string coordinates;
    for (std::size_t i = 0; i < points.size(); ++i) {
      fmt::format_to(std::back_inserter(coordinates), "{}{},{}", i == 0 ? "" : " ",
                     Fixed6{points[i].x * p2mm}, Fixed6{points[i].y * p2mm});
    }
    // The casing, then the line on it.
    for (const auto& [colour, width] :
         {std::pair{kRouteCasingColour, kRouteLineWidth + kRouteCasingMargin},
          std::pair{kRouteColour, kRouteLineWidth}}) {
      out.write(
          fmt::format("<polyline points=\"{}\" style=\"fill:none; stroke:{}; stroke-width:{}; "
                      "stroke-linejoin:round; stroke-linecap:round\" />\n",
                      coordinates, colour, Fixed6{width * p2mm}));
    }
  }
  out.write(ring(points.front()));
  if (points.size() > 1) out.write(ring(points.back()));
}

}  // namespace corv
