#include "routes/route_layer.h"

#include <fmt/format.h>

#include "common/fixed6.h"
#include "map/map_units.h"

namespace corv {
namespace {

constexpr double kLineWidth = 14;
constexpr double kRingRadius = 70;
constexpr double kRingWidth = 10;

std::string ring(Point at) {
  return fmt::format(
      "<circle cx=\"{}\" cy=\"{}\" r=\"{}\" style=\"fill:none; stroke:{}; stroke-width:{}\" />\n",
      Fixed6{at.x * p2mm}, Fixed6{at.y * p2mm}, Fixed6{kRingRadius * p2mm}, kRouteColour,
      Fixed6{kRingWidth * p2mm});
}

}  // namespace

void writeRouteLayer(TextSink& out, const Route& route, const std::vector<StarSystem>& systems) {
  if (route.stops.empty()) return;
  if (route.stops.size() > 1) {
    std::string line = "<polyline points=\"";
    for (std::size_t i = 0; i < route.stops.size(); ++i) {
      const Point p = systems[route.stops[i].system].drawnPos;
      fmt::format_to(std::back_inserter(line), "{}{},{}", i == 0 ? "" : " ", Fixed6{p.x * p2mm},
                     Fixed6{p.y * p2mm});
    }
    fmt::format_to(std::back_inserter(line),
                   "\" style=\"fill:none; stroke:{}; stroke-width:{}; stroke-linejoin:round; "
                   "stroke-linecap:round\" />\n",
                   kRouteColour, Fixed6{kLineWidth * p2mm});
    out.write(line);
  }
  out.write(ring(systems[route.stops.front().system].drawnPos));
  if (route.stops.size() > 1) out.write(ring(systems[route.stops.back().system].drawnPos));
}

}  // namespace corv
