/*
 * Turns a field's text into a value or a message, catching the parser's exceptions so that callers
 * need not, and words the result of a found route.
 */
#include "shell/route/route_fields.h"

#include <fmt/format.h>

#include <exception>

#include "routes/route_names.h"
#include "shell/run/run_report.h"

namespace corv {

RangeField readRangeField(const std::string& text) {
  // An empty field is no error: it gives neither a value nor a problem.
  if (text.empty()) return {};
  try {
    return {parseRange(text, kRouteRangeLabel), {}};
  } catch (const std::exception& e) {
    return {std::nullopt, describeFailure(e)};
  }
}

EndField readEndField(const std::vector<StarSystem>& systems, const std::string& text,
                      const std::string& label) {
  if (text.empty()) return {};
  try {
    return {systemNamed(systems, text, label), {}};
  } catch (const std::exception& e) {
    return {std::nullopt, describeFailure(e)};
  }
}

// The route needs at least one stop, and `systems` must be the list its indices refer to.
std::string routeFoundText(const Route& route, const std::vector<StarSystem>& systems) {
  const std::int64_t jumps = route.jumps();
  return fmt::format(
      "Route from \"{}\" to \"{}\": {} jump{}, {} cells", systems[route.stops.front().system].name,
      systems[route.stops.back().system].name, jumps, jumps == 1 ? "" : "s", route.distance);
}

}  // namespace corv
