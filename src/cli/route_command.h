// The tool's --route: the itinerary between two systems of the loaded or generated sector,
// printed on standard output as text or JSON (routes/route_output.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "routes/route.h"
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

// Finds the route in `sector` and prints it on standard output. Returns true when there is one;
// otherwise writes why to `why` and returns false. Throws Error(kInvalidValue) for a FROM or TO
// that no system, or more than one, bears.
bool printRoute(const RouteCommand& command, const KeptSector& sector, std::string& why);

}  // namespace corv
