// The tool's --route: the itinerary between two systems of the loaded or generated sector,
// printed on standard output as text or JSON (routes/route_output.h), and drawn on the map when
// the run writes one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "routes/route.h"
#include "routes/route_network.h"
#include "run/cancellation.h"
#include "run/generation_run.h"

namespace corv {

struct RouteCommand {
  std::vector<std::string> ends;  // FROM and TO; empty when no route is asked for
  std::optional<std::string> range;
  bool fewestJumps = false;
  std::string format = "text";  // "text" or "json"
};

// The route's options; refuses a range that is not a whole number of 1 or more
// (Error(kInvalidValue)), before anything is read.
RouteOptions routeOptions(const RouteCommand& command);

struct FoundRoute {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  RouteOutcome outcome;
};

// How the tool watches a route being found: the run's cancel flag (none when null), checked
// while the sector is prepared for routes and all through the search, which then ends with
// Error(kCancelled) within a fraction of a second; and the search's progress (RouteNetwork).
struct RouteWatch {
  const CancelFlag* cancel = nullptr;
  RouteProgressFn progress;
};

// Finds FROM and TO by name and the route between them. Throws Error(kInvalidValue) for a name
// that no system, or more than one, bears.
FoundRoute findRouteIn(const RouteCommand& command, const std::vector<StarSystem>& systems,
                       const std::vector<Jump>& jumps, const RouteWatch& watch = {});

// For RunRequest::route: finds the route into `found` and yields it, when there is one, for the
// run to draw. `found` and `watch` must outlive the run.
decltype(RunRequest::route) routeFinderFor(const RouteCommand& command,
                                           std::optional<FoundRoute>& found,
                                           const RouteWatch& watch = {});

// Prints the route on standard output and returns true; when there is none, writes why to `why`
// and returns false. Throws Error(kCannotWrite) when standard output cannot be written.
bool printRoute(const RouteCommand& command, const FoundRoute& found,
                const std::vector<StarSystem>& systems, std::string& why);

}  // namespace corv
