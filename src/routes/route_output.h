// An itinerary as the user reads it: plain text, a JSON document, or why there is none.
//
// Text: one stop a line, its fields separated by tabs: name, x, y, z, the length of the jump that
// reached it (0 for the first stop) and the distance travelled so far. Control characters and
// bytes that are not UTF-8 in a name are written as "\xNN" (common/terminal_text.h), so that a
// name can neither break the line nor send a terminal commands.
//
// JSON: one document, {"from", "to", "mode": "jumps" or "range", "range": the range or null,
// "fewestJumps", "jumps", "distance", "stops": [{"name", "x", "y", "z", "jump", "total"}, ...]},
// on one line followed by a line end. In a name that is not valid UTF-8 each invalid byte is
// written as the text "\xNN", so that the document stays valid.
#pragma once

#include <string>
#include <vector>

#include "routes/route.h"
#include "stars/star_system.h"

namespace corv {

std::string routeText(const Route& route, const std::vector<StarSystem>& systems);

std::string routeJson(const Route& route, const RouteOptions& options,
                      const std::vector<StarSystem>& systems);

// "no route from A to B along the jump routes" or "... within a range of R cells", followed by
// the reachable system nearest to B and its distance from B.
std::string noRouteMessage(std::uint32_t from, std::uint32_t to, const RouteOptions& options,
                           const NoRoute& why, const std::vector<StarSystem>& systems);

}  // namespace corv
