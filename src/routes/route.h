// Routes between two systems of a sector: how to travel, and the itinerary found.
//
// A route goes either along the map's jump routes (the links the map draws) or by a ship's range
// R: then any system within R cells, by the rounded distance the map labels jumps with, can be
// the next stop, linked on the map or not. The route is the one of least total distance, ties
// broken by fewer jumps; with `fewestJumps` the one of fewest jumps, ties broken by distance.
// Distances are compared exactly (the 3D distances between the systems' positions, added up);
// only what is shown is rounded, so that many short hops that each round down never beat the
// straight way. Two systems within range of each other are thus one jump apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corv {

struct RouteOptions {
  std::optional<std::int64_t> range;  // empty: along the jump routes
  bool fewestJumps = false;
};

// One stop of an itinerary: the system (its index in the system list), the length of the jump
// that reached it (0 for the first stop) and the distance travelled so far, both as shown: the
// jump's length rounded as the map labels jumps, the total the exact sum rounded the same way
// (so the shown jumps need not add up to the shown total).
struct RouteStop {
  std::uint32_t system = 0;
  std::int64_t jump = 0;
  std::int64_t total = 0;
  friend bool operator==(const RouteStop&, const RouteStop&) = default;
};

struct Route {
  std::vector<RouteStop> stops;  // from the first system to the last, both included
  std::int64_t distance = 0;     // the exact total, rounded: the last stop's total
  double exactDistance = 0.0;    // the sum of the jumps' exact lengths
  std::int64_t jumps() const { return stops.empty() ? 0 : std::int64_t(stops.size()) - 1; }
};

// Why no route was found: the target cannot be reached from the start. `nearest` is the
// reachable system closest to the target (the start itself when nothing else is reachable), at
// `distanceToTarget` cells from it.
struct NoRoute {
  std::uint32_t nearest = 0;
  std::int64_t distanceToTarget = 0;
};

struct RouteOutcome {
  std::optional<Route> route;  // empty when there is none
  NoRoute noRoute;             // only when there is none
};

// An exact length as it is shown: rounded as the map labels jumps (roundedDistance()).
std::int64_t shownLength(double exact);

// The range as typed: a whole number of cells in decimal, 1 or more. Throws Error(kInvalidValue)
// naming `label` and the text otherwise.
std::int64_t parseRange(const std::string& text, const std::string& label);

}  // namespace corv
