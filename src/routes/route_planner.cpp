/*
 * Answers route after route in one sector from two remembered ends and a network built at most
 * once. The ends are kept as system indices, so a typed name is resolved when it is chosen, not
 * when a route is planned. Forgetting the ends keeps the network, which depends on the sector
 * alone.
 */
#include "routes/route_planner.h"

#include <fmt/format.h>

#include "routes/route_names.h"

namespace corv {

RoutePlanner::RoutePlanner(std::shared_ptr<const KeptSector> sector) : sector_(std::move(sector)) {}

void RoutePlanner::prepare(const std::function<void()>& poll) {
  if (network_) return;
  // The window asks route after route of one sector: landmarks pay for themselves.
  network_ = std::make_unique<RouteNetwork>(sector_->systems, sector_->jumps, poll);
  network_->prepareLandmarks(poll);
}

void RoutePlanner::prepareRange(std::int64_t range, const std::function<void()>& poll) {
  if (network_) network_->prepareRange(range, poll);
}

void RoutePlanner::setEnd(End end, std::uint32_t system) {
  (end == End::kFrom ? from_ : to_) = system;
}

void RoutePlanner::setEnd(End end, const std::string& name) {
  // The name is resolved before the other overload runs, so a throw leaves the end as it was.
  setEnd(end, systemNamed(sector_->systems, name, end == End::kFrom ? "From" : "To"));
}

std::optional<RouteOutcome> RoutePlanner::plan(const RouteOptions& options,
                                               const std::atomic<bool>* stop,
                                               const RouteProgressFn& progress) {
  // Checked before prepare(), so a missing end never costs the building of the network.
  if (!from_ || !to_) return std::nullopt;
  // Without an earlier prepare(), the whole preparation runs here with no `poll`; `stop` and
  // `progress` take effect only in the search.
  prepare();
  return network_->findRoute(*from_, *to_, options, stop, progress);
}

std::vector<std::string> RoutePlanner::itineraryLines(const Route& route) const {
  std::vector<std::string> lines;
  for (const RouteStop& stop : route.stops) {
    const std::string& name = sector_->systems[stop.system].name;
    lines.push_back(
        lines.empty() ? name : fmt::format("{}   +{} = {} cells", name, stop.jump, stop.total));
  }
  return lines;
}

std::vector<std::string> RoutePlanner::completions(const std::string& prefix,
                                                   std::size_t limit) const {
  return namesStartingWith(sector_->systems, prefix, limit);
}

void RoutePlanner::clear() {
  from_.reset();
  to_.reset();
}

}  // namespace corv
