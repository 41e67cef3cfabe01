// The jump lines of the map: each jump becomes a white line between the drawn positions of its
// two systems, labelled with their rounded distance in cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/text_sink.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// A drawn jump. The points are copies of the systems' drawnPos (layout units) taken when the
// connection was made.
struct Connection {
  Point start;
  Point end;
  std::int64_t distance = 0;  // roundedDistance of the two systems' cells, 0 or more
  friend bool operator==(const Connection&, const Connection&) = default;
};

// The systems a jump joins, as indices into the system list.
struct JumpEnds {
  std::size_t from = 0;
  std::size_t to = 0;
};

// The ends of every jump, in jump order: each name stands for the first system of that name in
// `systems` (exact comparison). Linear in the number of systems and jumps. Throws
// Error(kRefusedInput) naming the jump and, as the value, the name when a jump names a system
// that is not in `systems`.
std::vector<JumpEnds> findJumpEnds(const std::vector<StarSystem>& systems,
                                   const std::vector<Jump>& jumps);

// One connection per jump, in jump order, none dropped or merged. Each name stands for the first
// system of that name in `systems` (exact comparison); drawnPos must have been set. Linear in
// the number of systems and jumps. Throws Error(kRefusedInput) naming the jump and, as the value,
// the name when a jump names a system that is not in `systems`.
std::vector<Connection> findConnections(const std::vector<StarSystem>& systems,
                                        const std::vector<Jump>& jumps);

// Where a connection's distance label starts, in layout units: the line's midpoint moved by a
// displacement that depends only on the line's steepness. A horizontal line has its label 22.5
// above, a vertical one (or one whose ends coincide) 9 to the right, a line of 45 degrees or
// steeper to the right and down, a shallower one up and to the left.
Point labelPosition(const Connection& connection);

// Appends the fragment of one connection; `lineStart` and `labelFont` are the texts that
// connectionTexts() makes once for all connections of a map.
struct ConnectionTexts {
  std::string lineStart;
  std::string labelFont;
};
ConnectionTexts connectionTexts(double scale);
void appendConnection(std::string& out, const ConnectionTexts& texts, const Connection& c);

// Writes one fragment of two lines per connection, in list order: the line (stroke width 5
// layout units) and the label (font size 40 x scale). Reads only `scale`.
void drawConnections(const MapParameters& p, TextSink& out,
                     const std::vector<Connection>& connections);

}  // namespace corv
