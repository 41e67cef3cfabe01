// A route as a window plans it: two ends chosen one at a time (by name as typed, or a system
// picked on the map), the way to travel, and the itinerary shown as lines of text, for a sector
// that stays the same while routes are asked in it.
//
// Preparing the sector (RouteNetwork) is the slow part for a large one, about 70 ms at 10^5
// systems: prepare() may run on a worker thread, and everything else only after it returned.
// Not safe for use by two threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "factions/kept_sector.h"
#include "routes/route.h"
#include "routes/route_network.h"

namespace corv {

class RoutePlanner {
 public:
  enum class End { kFrom, kTo };

  explicit RoutePlanner(std::shared_ptr<const KeptSector> sector);

  // Builds what routes are found with; does nothing the second time. `poll`, when given, is
  // called now and then and may throw to stop the work (the planner is then of no further use).
  void prepare(const std::function<void()>& poll = {});
  // Prepares the routes by range `range` (RouteNetwork::prepareRange); does nothing before
  // prepare() has returned. Slower than one search by that range, it makes the later ones take
  // milliseconds. `poll` as above, but when it throws the planner stays of use.
  void prepareRange(std::int64_t range, const std::function<void()>& poll = {});

  // Chooses an end by its system's index, or by a name as typed (Error(kInvalidValue) naming
  // "From" or "To" for a name no system, or several, bear; the end is then unchanged).
  void setEnd(End end, std::uint32_t system);
  void setEnd(End end, const std::string& name);
  std::optional<std::uint32_t> end(End end) const { return end == End::kFrom ? from_ : to_; }

  // The route between the two ends as `options` asks, or why there is none; empty while an end
  // is missing. Prepares first when prepare() was not called. `stop` stops the search and
  // `progress` hears how far it has come, as RouteNetwork::findRoute says.
  std::optional<RouteOutcome> plan(const RouteOptions& options,
                                   const std::atomic<bool>* stop = nullptr,
                                   const RouteProgressFn& progress = {});

  // The itinerary as the window lists it, one line per stop: "S004", then
  // "S050   +5 = 5 cells", "S131   +12 = 17 cells", ...
  std::vector<std::string> itineraryLines(const Route& route) const;

  // Up to `limit` names that begin with `prefix`, case ignored, for completing a field.
  std::vector<std::string> completions(const std::string& prefix, std::size_t limit = 10) const;

  // Forgets both ends.
  void clear();

 private:
  std::shared_ptr<const KeptSector> sector_;
  std::unique_ptr<RouteNetwork> network_;
  std::optional<std::uint32_t> from_, to_;
};

}  // namespace corv
