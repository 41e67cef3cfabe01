/*
 * Draws faction territories, their borders and a legend as vector paths on a PDF canvas. Fills and
 * borders take the same route: for each outline of a listed faction the colour is set, the rings
 * near the window become one path, and that path is painted only if it holds a ring. The outlines
 * are converted from cell corners to layout units on the way, while the legend is laid out in page
 * points.
 */
#include "render/factions/pdf_factions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "map/factions/faction_layer.h"
#include "render/factions/territory_paint.h"
#include "render/paint_layers.h"

namespace corv {
namespace {

// Corner 1 lies at the grid margin: with cells of 150 and a margin of 75, corners 0, 1 and 2 come
// to -75, 75 and 225. The cast comes before the subtraction, so that is done in floating point.
Point cornerPoint(const CellCorner& corner) {
  return {static_cast<double>(corner.x - 1) * kCellSize + kGridMargin,
          static_cast<double>(corner.y - 1) * kCellSize + kGridMargin};
}

// Compares the ring's bounding box, widened by the margin, with the window. A ring that bends
// around the window can still pass, which only costs some drawing; one that fails cannot show. The
// extremes start reversed so that the first corner replaces all four.
bool reaches(const CornerRing& ring, const LayoutRect* window, double margin) {
  if (window == nullptr) return true;
  double left = std::numeric_limits<double>::max();
  double top = left;
  double right = std::numeric_limits<double>::lowest();
  double bottom = right;
  for (const CellCorner& corner : ring) {
    const Point p = cornerPoint(corner);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return right + margin >= window->left && left - margin <= window->right &&
         bottom + margin >= window->top && top - margin <= window->bottom;
}

// Adds the rings of `outline` that may reach into the window to the path; false for none.
bool addRings(PdfCanvas& canvas, const FactionOutline& outline, const LayoutRect* window) {
  bool any = false;
  for (const CornerRing& ring : outline.rings) {
    // The margin leaves room for the stroke, half of which lies outside the ring: a ring just
    // beyond the window can still show its border in it.
    if (ring.empty() || !reaches(ring, window, kTerritoryBorderWidth)) continue;
    canvas.moveTo(cornerPoint(ring.front()));
    for (std::size_t i = 1; i < ring.size(); ++i)
      canvas.lineTo(cornerPoint(ring[i]));
    canvas.closePath();
    any = true;
  }
  return any;
}

// Ids count from 1, so id 1 is factions[0]; the caller must keep the id within 1 to the number of
// factions. A colour that does not parse becomes mid grey.
Rgb colourOf(const FactionAreas& areas, FactionId id) {
  return factionRgb(areas.factions[id - 1].colour).value_or(Rgb{128, 128, 128});
}

template <typename Draw>
void forOutlines(const FactionAreas& areas, Draw draw) {
  for (const FactionOutline& outline : areas.outlines) {
    // This test is what keeps the index in colourOf within the list.
    if (outline.faction == kNoFaction || outline.faction > areas.factions.size()) continue;
    draw(outline, colourOf(areas, outline.faction));
  }
}

}  // namespace

void drawPdfTerritories(PdfCanvas& canvas, const FactionAreas& areas, const LayoutRect* window) {
  forOutlines(areas, [&](const FactionOutline& outline, Rgb colour) {
    // Translucent over black is the colour darkened: the same look without blending.
    canvas.fillColour(colour.r / 255.0 * kTerritoryOpacity, colour.g / 255.0 * kTerritoryOpacity,
                      colour.b / 255.0 * kTerritoryOpacity);
    // The colour is set before the path is begun, as PDF allows no colour change between a path's
    // start and its painting.
    if (addRings(canvas, outline, window)) canvas.fill();
  });
}

void drawPdfBorders(PdfCanvas& canvas, const FactionAreas& areas, const LayoutRect* window) {
  canvas.lineWidth(kTerritoryBorderWidth);
  canvas.roundJoins(false);
  forOutlines(areas, [&](const FactionOutline& outline, Rgb colour) {
    canvas.strokeColour(colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    if (addRings(canvas, outline, window)) canvas.stroke();
  });
}

void drawPdfFactionLegend(PdfCanvas& canvas, const FactionAreas& areas, const LayoutRect& area) {
  // This must come before the clamp below, whose upper bound would otherwise be 0, under its lower
  // bound of 1.
  if (areas.empty()) return;
  constexpr double kFont = 8.0;  // points
  constexpr double kRow = 11.0;
  constexpr double kSwatch = 7.0;
  constexpr double kPad = 5.0;
  constexpr double kMargin = 6.0;
  constexpr double kGap = 4.0;
  constexpr double kColumnGap = 10.0;
  double widest = 0.0;
  for (const Faction& faction : areas.factions)
    widest = std::max(widest, canvas.textWidth(PdfFontRole::kLabel, kFont, faction.name));
  const auto count = static_cast<std::int64_t>(areas.factions.size());
  const auto fit =
      static_cast<std::int64_t>((area.bottom - area.top - 2 * kMargin - 2 * kPad) / kRow);
  // An area 100 points high fits (100 - 12 - 10) / 11, so 7 rows, and 20 factions then take 3
  // columns. An area too low for a single row still gets one.
  const std::int64_t rowsPerColumn = std::clamp<std::int64_t>(fit, 1, count);
  const std::int64_t columns = (count + rowsPerColumn - 1) / rowsPerColumn;
  const double columnWidth = kSwatch + kGap + widest + kColumnGap;
  // Every column width includes a gap to the next one; the last column has none, so one gap is
  // taken off.
  const double boxWidth = 2 * kPad + static_cast<double>(columns) * columnWidth - kColumnGap;
  const double boxHeight = 2 * kPad + static_cast<double>(rowsPerColumn) * kRow;
  const double left = area.left + kMargin;
  const double top = area.bottom - kMargin - boxHeight;
  canvas.fillColour(0.05, 0.05, 0.05);
  canvas.rectangle(left, top, boxWidth, boxHeight);
  canvas.fill();
  canvas.strokeColour(0.45, 0.45, 0.45);
  canvas.lineWidth(0.5);
  // The rectangle is given again because filling a path in PDF also ends it.
  canvas.rectangle(left, top, boxWidth, boxHeight);
  canvas.stroke();
  for (std::int64_t i = 0; i < count; ++i) {
    // Names run down a column before the next one starts: with 7 rows, entry 7 is at the top of
    // the second column.
    const double x = left + kPad + static_cast<double>(i / rowsPerColumn) * columnWidth;
    const double y = top + kPad + static_cast<double>(i % rowsPerColumn) * kRow;
    const Rgb colour = colourOf(areas, static_cast<FactionId>(i + 1));
    canvas.fillColour(colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    canvas.rectangle(x, y + (kRow - kSwatch) / 2, kSwatch, kSwatch);
    canvas.fill();
    canvas.fillColour(1, 1, 1);
    // The baseline lies 0.35 of the font size below the row's middle, which makes the letters look
    // centred beside the swatch.
    canvas.text(PdfFontRole::kLabel, kFont, {x + kSwatch + kGap, y + kRow / 2 + kFont * 0.35},
                areas.factions[static_cast<std::size_t>(i)].name);
  }
}

}  // namespace corv
