#include "routes/route_layer.h"

#include <fmt/format.h>

#include "common/fixed6.h"
#include "map/map_units.h"

namespace corv {
namespace {

std::string ring(Point at) {
  return fmt::format(
      "<circle cx=\"{}\" cy=\"{}\" r=\"{}\" style=\"fill:none; stroke:{}; stroke-width:{}\" />\n",
      Fixed6{at.x * p2mm}, Fixed6{at.y * p2mm}, Fixed6{kRouteRingRadius * p2mm}, kRouteColour,
      Fixed6{kRouteRingWidth * p2mm});
}

}  // namespace

std::vector<Point> routePoints(const Route& route, const std::vector<StarSystem>& systems) {
  std::vector<Point> points;
  points.reserve(route.stops.size());
  for (const RouteStop& stop : route.stops)
    points.push_back(systems[stop.system].drawnPos);
  return points;
}

void writeRouteLayer(TextSink& out, const std::vector<Point>& points) {
  if (points.empty()) return;
  if (points.size() > 1) {
    std::string line = "<polyline points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
      fmt::format_to(std::back_inserter(line), "{}{},{}", i == 0 ? "" : " ",
                     Fixed6{points[i].x * p2mm}, Fixed6{points[i].y * p2mm});
    }
    fmt::format_to(std::back_inserter(line),
                   "\" style=\"fill:none; stroke:{}; stroke-width:{}; stroke-linejoin:round; "
                   "stroke-linecap:round\" />\n",
                   kRouteColour, Fixed6{kRouteLineWidth * p2mm});
    out.write(line);
  }
  out.write(ring(points.front()));
  if (points.size() > 1) out.write(ring(points.back()));
}

}  // namespace corv
