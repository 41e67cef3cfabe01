// What the window's route fields mean and what its route panel says, without a display.
//
// "From" and "To" name a system exactly (routes/route_names.h); "Range" is empty for travel
// along the jump routes, else a whole number of cells, 1 or more (routes/route.h). A field that
// cannot be read is marked, with the reason in its tool tip and on the status line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "routes/route.h"
#include "stars/star_system.h"

namespace corv {

inline constexpr const char* kRouteFromLabel = "From";
inline constexpr const char* kRouteToLabel = "To";
inline constexpr const char* kRouteRangeLabel = "Range";

// A field's reading: its value, or why it has none (empty `problem` for an empty field).
struct RangeField {
  std::optional<std::int64_t> range;  // empty: along the jump routes
  std::string problem;                // empty when the text can be read
};
struct EndField {
  std::optional<std::uint32_t> system;  // the system the text names, if it names one
  std::string problem;                  // empty when it does, or the text is empty
};

// The range as typed: empty text travels along the jump routes.
RangeField readRangeField(const std::string& text);

// The one system of `systems` named `text`. A name no system bears gives the problem with up to
// three names that begin alike, a name several bear the problem that it is ambiguous, both
// naming `label`.
EndField readEndField(const std::vector<StarSystem>& systems, const std::string& text,
                      const std::string& label);

// The status line for a route found:
//   "Route from \"Alpha\" to \"Delta\": 3 jumps, 15 cells"
std::string routeFoundText(const Route& route, const std::vector<StarSystem>& systems);

}  // namespace corv
