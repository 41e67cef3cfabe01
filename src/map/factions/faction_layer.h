// The map file's factions layer: each faction's territory as one path, and a legend.
//
// A faction that holds cells gets one <path> whose rings are its outline (factions/
// territory_outline.h): filled in its colour, translucent so that the grid shows through, with
// the even-odd rule (holes stay open), and stroked in its colour along its borders. A corner
// (x, y) of the outline lies exactly where the grid draws the lines between cells x - 1 and x and
// between rows y - 1 and y, so borders run on grid lines. Paths follow the factions' order.
//
// The legend lists every faction, in order, held cells or not: a swatch in its colour and its
// name (XML-escaped) in white. It stands right of the grid and of every name, in columns as tall
// as the grid, so it covers no cell and no name; the page grows to the right to hold it, as it
// does for names (map/page_size.h).
#pragma once

#include <cstdint>

#include "factions/faction_areas.h"
#include "map/text_sink.h"

namespace corv {

// How every map draws a territory: its fill's opacity, and its border's width in layout units
// (twice the grid's lines).
inline constexpr double kTerritoryOpacity = 0.3;
inline constexpr double kTerritoryBorderWidth = 6.0;

// Where the legend stands, in layout units.
struct FactionLegendPlace {
  double left = 0.0;
  double top = 0.0;
  std::int64_t rowsPerColumn = 1;
  double columnWidth = 0.0;
  std::int64_t columns = 0;
  double right() const { return left + static_cast<double>(columns) * columnWidth; }
};

// The legend's place on the map of a maxX x maxY sector whose names reach `namesRight` (layout
// units, 0 for none). No columns for areas without factions.
FactionLegendPlace placeFactionLegend(const FactionAreas& areas, std::int64_t maxX,
                                      std::int64_t maxY, double namesRight);

// Writes the layer's content: the territories' paths, then the legend at `legend`.
void writeFactionLayer(TextSink& out, const FactionAreas& areas, const FactionLegendPlace& legend);

}  // namespace corv
