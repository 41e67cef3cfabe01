#include "cli/route_command.h"

#include <iostream>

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

bool printRoute(const RouteCommand& command, const KeptSector& sector, std::string& why) {
  const RouteOptions options = routeOptions(command);
  const std::uint32_t from = systemNamed(sector.systems, command.ends.at(0), "--route FROM");
  const std::uint32_t to = systemNamed(sector.systems, command.ends.at(1), "--route TO");
  const RouteNetwork network(sector.systems, sector.jumps);
  const RouteOutcome outcome = network.findRoute(from, to, options);
  if (!outcome.route) {
    why = noRouteMessage(from, to, options, outcome.noRoute, sector.systems);
    return false;
  }
  std::cout << (command.format == "json" ? routeJson(*outcome.route, options, sector.systems)
                                         : routeText(*outcome.route, sector.systems));
  std::cout.flush();
  return true;
}

}  // namespace corv
