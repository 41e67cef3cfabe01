/*
 * Turns jumps, which name their systems, into SVG lines with distance labels. The names are first
 * resolved to system indices; the connections then copy the drawn positions and the rounded
 * distance, so drawing no longer needs the systems. Output order follows the jumps throughout, and
 * coordinates stay in layout units until they are printed, when p2mm converts them.
 */
#include "map/connections.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

#include "common/error.h"
#include "common/fixed6.h"
#include "common/flat_map.h"
#include "map/map_units.h"

namespace corv {
namespace {

constexpr std::size_t kNotFound = std::numeric_limits<std::size_t>::max();

// The index of the first system of every name that a jump uses. Only those names are kept, which
// are far fewer than the systems: only habitable systems have jumps.
using NameIndex = FlatMap<std::string_view, std::size_t, std::hash<std::string_view>>;

// Every jump name goes in before the systems are scanned, so a system whose name is absent can be
// passed over. The keys are views of the names in `jumps`, which must outlive the index.
NameIndex indexJumpNames(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps) {
  NameIndex index(jumps.size());
  for (const Jump& jump : jumps) {
    index.insert(jump.first, kNotFound);
    index.insert(jump.second, kNotFound);
  }
  for (std::size_t i = 0; i < systems.size(); ++i) {
    std::size_t* first = index.find(systems[i].name);
    if (first != nullptr && *first == kNotFound) *first = i;
  }
  return index;
}

std::size_t systemNamed(NameIndex& index, const std::string& name, const Jump& jump) {
  // The lookup is dereferenced unchecked: the name must come from the jumps the index was built
  // from, where every name has an entry, kNotFound if no system bears it.
  const std::size_t i = *index.find(name);
  if (i == kNotFound) {
    throw Error(Error::Kind::kRefusedInput,
                fmt::format("the jump from \"{}\" to \"{}\" names a system that is not in the "
                            "sector",
                            jump.first, jump.second),
                {}, name);
  }
  return i;
}

}  // namespace

std::vector<JumpEnds> findJumpEnds(const std::vector<StarSystem>& systems,
                                   const std::vector<Jump>& jumps) {
  NameIndex index = indexJumpNames(systems, jumps);
  std::vector<JumpEnds> ends;
  ends.reserve(jumps.size());
  for (const Jump& jump : jumps) {
    ends.push_back({systemNamed(index, jump.first, jump), systemNamed(index, jump.second, jump)});
  }
  return ends;
}

std::vector<Connection> findConnections(const std::vector<StarSystem>& systems,
                                        const std::vector<Jump>& jumps) {
  std::vector<Connection> connections;
  connections.reserve(jumps.size());
  for (const JumpEnds& ends : findJumpEnds(systems, jumps)) {
    const StarSystem& from = systems[ends.from];
    const StarSystem& to = systems[ends.to];
    connections.push_back({from.drawnPos, to.drawnPos, roundedDistance(from, to)});
  }
  return connections;
}

Point labelPosition(const Connection& connection) {
  const double x1 = connection.start.x;
  const double y1 = connection.start.y;
  const double x2 = connection.end.x;
  const double y2 = connection.end.y;
  const Point offset{-45.0, -45.0};
  double xscale = 0.0;
  double yscale = 0.0;
  double slope = 0.0;
  double angle = 0.0;
  if (x1 != x2) {
    // From (0, 0) to (200, 100) the slope is -0.5, the scales end at 0.8 and 0.6, and the label
    // lies at (64, 23). The steeper line to (100, 200) ends at -0.8 and -0.6, which gives (86,
    // 127).
    slope = (y1 - y2) / (x2 - x1);
    angle = std::atan(-slope) * 180 / std::acos(-1.0);
    xscale = std::sin(std::atan(slope) * 2);
    yscale = std::cos(std::atan(slope) * 2);
    // Together with the sign flip for negative slopes, this makes xscale depend on steepness
    // alone: not negative below 45 degrees, not positive from there on.
    if (std::fabs(angle) >= 45.0) xscale = -xscale;
    // A horizontal line drawn leftward has slope -0.0, which is not below 0.
    if (slope < 0) xscale = -xscale;
  } else {
    // Vertical lines and coinciding ends come here, which avoids a division by zero; -0.2 times
    // -45 moves the label 9 to the right.
    xscale = -0.2;
    yscale = 0;
  }
  // Also true when the line is vertical and the slope was never computed.
  if (slope == 0) {
    yscale = yscale / 2;
  } else if (std::fabs(angle) < 10) {
    // Nearly flat lines are damped less than level ones: just off horizontal the label sits about
    // 36 above the midpoint, against 22.5.
    yscale = yscale * 0.8;
  }
  return {(x1 + x2) / 2 + xscale * offset.x, (y1 + y2) / 2 + yscale * offset.y};
}

// Both texts are cut mid-tag: lineStart leaves the line element open for its coordinates, and
// labelFont completes the text tag begun before it.
ConnectionTexts connectionTexts(double scale) {
  return {
      fmt::format("<g><line style=\"stroke:rgb(255,255,255); stroke-width:{}\"", Fixed6{5 * p2mm}),
      fmt::format(" font-size=\"{}\" font-family=\"Ariel,Helvetica,sans-serif\" fill=\"white\">",
                  Fixed6{40 * scale * p2mm})};
}

void appendConnection(std::string& out, const ConnectionTexts& texts, const Connection& c) {
  auto it = std::back_inserter(out);
  const Point label = labelPosition(c);
  out.append(texts.lineStart);
  fmt::format_to(it, FMT_COMPILE(" x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" />\n"),
                 Fixed6{c.start.x * p2mm}, Fixed6{c.start.y * p2mm}, Fixed6{c.end.x * p2mm},
                 Fixed6{c.end.y * p2mm});
  fmt::format_to(it, FMT_COMPILE("<text x=\"{}\" y=\"{}\""), Fixed6{label.x * p2mm},
                 Fixed6{label.y * p2mm});
  out.append(texts.labelFont);
  fmt::format_to(it, FMT_COMPILE("{}</text></g>\n"), c.distance);
}

void drawConnections(const MapParameters& p, TextSink& out,
                     const std::vector<Connection>& connections) {
  // The stroke width and the font size are the same for every connection: formatted once.
  const ConnectionTexts texts = connectionTexts(p.scale);
  std::string fragment;
  for (const Connection& c : connections) {
    fragment.clear();
    appendConnection(fragment, texts, c);
    out.write(fragment);
  }
}

}  // namespace corv
