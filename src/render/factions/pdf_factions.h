// The factions in the PDF drawings of a map (the one-page PDF and the poster's pages): the
// territories and borders among the map's layers, and the legend on each page.
//
// The documents need neither soft masks nor blending: on the map's black, a territory's fill is
// its colour at kTerritoryOpacity as an opaque colour, drawn first so that the grid, the stars'
// halos and everything else lie over it. Its border, a kTerritoryBorderWidth stroke in the full
// colour along the outline (map/factions/faction_layer.h), goes over the grid and under the
// jumps, as in the map file.
#pragma once

#include "factions/faction_areas.h"
#include "render/pdf/pdf_canvas.h"
#include "render/view_transform.h"

namespace corv {

// The territories' fills or their borders, on a canvas whose user space is layout units. With a
// `window` (layout units), rings that cannot reach into it are left out.
void drawPdfTerritories(PdfCanvas& canvas, const FactionAreas& areas, const LayoutRect* window);
void drawPdfBorders(PdfCanvas& canvas, const FactionAreas& areas, const LayoutRect* window);

// The legend, a swatch and the name of every faction in order, in white on a dark box in the
// bottom left corner of `area` (page points, the canvas's user space), in columns where the area
// is too low for one. Draws nothing for areas without factions.
void drawPdfFactionLegend(PdfCanvas& canvas, const FactionAreas& areas, const LayoutRect& area);

}  // namespace corv
