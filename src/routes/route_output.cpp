/*
 * Turns a route, or the reason there is none, into strings; nothing is written to a stream here,
 * so the caller decides where they go. Stops and the NoRoute record hold only system indices, and
 * each function looks names up in `systems` without checking the index. The list must therefore be
 * the one the route was searched in, unchanged in order.
 */
#include "routes/route_output.h"

#include <fmt/format.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "common/terminal_text.h"
#include "common/utf8_check.h"

namespace corv {

std::string routeText(const Route& route, const std::vector<StarSystem>& systems) {
  std::string out;
  for (const RouteStop& stop : route.stops) {
    const StarSystem& s = systems[stop.system];
    out += fmt::format("{}\t{}\t{}\t{}\t{}\t{}\n", terminalSafe(s.name), s.x, s.y, s.z, stop.jump,
                       stop.total);
  }
  return out;
}

std::string routeJson(const Route& route, const RouteOptions& options,
                      const std::vector<StarSystem>& systems) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
  // The writer escapes quotes and control characters itself, so only invalid UTF-8 needs replacing
  // first. The size is passed along, so a zero byte within a name does not cut it short.
  const auto name = [&](const std::string& text) {
    const std::string valid = isValidUtf8(text) ? text : showInvalidUtf8(text);
    json.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
  };
  json.StartObject();
  json.Key("from");
  // Needs at least one stop: front() and back() of an empty list are undefined.
  name(systems[route.stops.front().system].name);
  json.Key("to");
  name(systems[route.stops.back().system].name);
  json.Key("mode");
  json.String(options.range ? "range" : "jumps");
  json.Key("range");
  // `range` being set is what chooses the way to travel: a range of 8 gives
  // "mode":"range","range":8, and no range gives "mode":"jumps","range":null.
  if (options.range) {
    json.Int64(*options.range);
  } else {
    json.Null();
  }
  json.Key("fewestJumps");
  json.Bool(options.fewestJumps);
  json.Key("jumps");
  json.Int64(route.jumps());
  json.Key("distance");
  json.Int64(route.distance);
  json.Key("stops");
  json.StartArray();
  for (const RouteStop& stop : route.stops) {
    const StarSystem& s = systems[stop.system];
    json.StartObject();
    json.Key("name");
    name(s.name);
    json.Key("x");
    json.Int64(s.x);
    json.Key("y");
    json.Int64(s.y);
    json.Key("z");
    json.Int64(s.z);
    json.Key("jump");
    json.Int64(stop.jump);
    json.Key("total");
    json.Int64(stop.total);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  // The text belongs to `buffer`, which ends with this function, hence the copy.
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

std::string noRouteMessage(std::uint32_t from, std::uint32_t to, const RouteOptions& options,
                           const NoRoute& why, const std::vector<StarSystem>& systems) {
  const std::string how = options.range ? fmt::format("within a range of {} cells", *options.range)
                                        : std::string("along the jump routes");
  return fmt::format(
      "no route from \"{}\" to \"{}\" {}; the reachable system nearest to \"{}\" is \"{}\", {} "
      "cells from it",
      systems[from].name, systems[to].name, how, systems[to].name, systems[why.nearest].name,
      why.distanceToTarget);
}

}  // namespace corv
