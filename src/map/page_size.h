// How wide a map's page is: the sector's canvas, widened where a name would be cut at its right
// edge.
//
// A name's baseline starts 25 σ right of and 25 σ above its system's drawn position and the text
// runs right (make_map.h), so in the right-most column a long name, or any name at a large text
// scale, runs past the canvas; cut there it can read as another name ("S1000" as "S100"). The
// page then grows to the right, to the fewest whole millimetres that hold every such name; the
// grid and everything on it stay where they are. Only the names of systems drawn on the canvas
// count: a loaded system beyond it stays outside the picture, as before. Without a name that
// reaches past the edge the page is the canvas, so such a map keeps its exact bytes.
//
// A name's width is estimated from its characters and font size, on the wide side: an ASCII
// character takes the advance of Times (or its ink, where that reaches further), the family that
// renderers find for the map's "Copperplate Gothic Bold,Times,serif" wherever Copperplate Gothic
// is not installed, and any other character (a byte of a UTF-8 sequence's start) 1 em; the sum
// is then taken a tenth wider. A wider font in Times' place can still cut a name by a little.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "stars/star_system.h"

namespace corv {

// The drawn width of `name` (UTF-8) at `fontSize`, both in layout units, estimated on the wide
// side. Kerning and ligatures only make the drawn text narrower.
double estimatedNameWidth(std::string_view name, double fontSize);

// How far right (layout units) the names of the systems on the canvas of a maxX x maxY sector
// reach, at text scale `scale`, by the estimate above; 0 when there are none. The canvas is
// taken as the page shows it: its width in whole millimetres.
class NameReach {
 public:
  NameReach(std::int64_t maxX, std::int64_t maxY, double scale);

  // Counts the name of a system drawn at `drawnPos`.
  void add(Point drawnPos, std::string_view name);
  double right() const { return right_; }

 private:
  double canvasRight_;   // layout units
  double canvasBottom_;  // layout units
  double offset_;        // from the drawn position to the name's start, along x
  double fontSize_;
  double right_ = 0.0;
};

// NameReach over every system of the list, at their drawnPos.
double namesRight(std::int64_t maxX, std::int64_t maxY, double scale,
                  const std::vector<StarSystem>& systems);

// The page's width in millimetres for a canvas `canvasWidth` millimetres wide: the canvas's own
// width when its whole millimetres hold `namesRight` (layout units), otherwise the fewest whole
// millimetres that do.
double pageWidth(double canvasWidth, double namesRight);

}  // namespace corv
