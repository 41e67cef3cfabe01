/*
 * Answers a route request in two steps. findRouteIn resolves both names, builds the network and
 * searches it; printRoute then turns the stored result into text, JSON or the reason there is no
 * route. routeFinderFor wraps the first step as a callback for a run, so the callback must have
 * filled `found` before printRoute can use it.
 */
#include "cli/route_command.h"

#include <iostream>

#include "common/error.h"
#include "routes/route_names.h"
#include "routes/route_network.h"
#include "routes/route_output.h"

namespace corv {

RouteOptions routeOptions(const RouteCommand& command) {
  RouteOptions options;
  if (command.range) options.range = parseRange(*command.range, "--range");
  options.fewestJumps = command.fewestJumps;
  return options;
}

FoundRoute findRouteIn(const RouteCommand& command, const std::vector<StarSystem>& systems,
                       const std::vector<Jump>& jumps, const RouteWatch& watch) {
  const auto poll = [&watch] {
    if (watch.cancel != nullptr) throwIfCancelled(*watch.cancel);
  };
  // Checks for cancellation before reporting, so a cancelled search leaves findRoute by exception
  // instead of showing more progress.
  const auto progress = [&](std::uint64_t done, std::uint64_t total) {
    poll();
    if (watch.progress) watch.progress(done, total);
  };
  FoundRoute found;
  found.from = systemNamed(systems, command.ends.at(0), "--route FROM");
  found.to = systemNamed(systems, command.ends.at(1), "--route TO");
  poll();
  // Takes `poll` too, so that cancelling also works while the network is being built.
  const RouteNetwork network(systems, jumps, poll);
  found.outcome = network.findRoute(found.from, found.to, routeOptions(command), nullptr, progress);
  return found;
}

decltype(RunRequest::route) routeFinderFor(const RouteCommand& command,
                                           std::optional<FoundRoute>& found,
                                           const RouteWatch& watch) {
  // `command` is held by reference as well, so it must live as long as the callback.
  return [&command, &found, &watch](const std::vector<StarSystem>& systems,
                                    const std::vector<Jump>& jumps) {
    // Keeps the whole outcome, since printRoute needs the reason when there is no route to return.
    found = findRouteIn(command, systems, jumps, watch);
    return found->outcome.route;
  };
}

bool printRoute(const RouteCommand& command, const FoundRoute& found,
                const std::vector<StarSystem>& systems, std::string& why) {
  const RouteOptions options = routeOptions(command);
  if (!found.outcome.route) {
    why = noRouteMessage(found.from, found.to, options, found.outcome.noRoute, systems);
    return false;
  }
  std::cout << (command.format == "json" ? routeJson(*found.outcome.route, options, systems)
                                         : routeText(*found.outcome.route, systems));
  std::cout.flush();
  // Tested after the flush, because buffered output may fail only when it is written out.
  if (!std::cout) {
    throw Error(Error::Kind::kCannotWrite, "cannot write the route to standard output");
  }
  return true;
}

}  // namespace corv
