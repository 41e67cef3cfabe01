/*
 * Prints a map across a grid of PDF pages. The layout is settled first, because the document needs
 * its page size; systems and jumps are then sorted into the pages they may touch, and the pages
 * are drawn row by row. Each page gets its margins, then its clipped part of the map, then a page
 * turn. The page lists and the drawing share one numbering, row times columns plus column, so the
 * two must change together. Sorting is generous: an item listed too often costs time, one left out
 * would be missing from the print.
 */
#include "render/poster/poster_pdf.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "map/page_size.h"
#include "render/factions/pdf_factions.h"
#include "render/paint_layers.h"
#include "render/pdf_map_drawing.h"
#include "render/picture_image.h"
#include "render/star_sprites.h"

namespace corv {
namespace {

// With the gap a mark ends 17 points from the map area, inside the margin of about 28.3 points;
// longer marks could run off the paper.
constexpr double kCutMarkLength = 14.0;  // points
constexpr double kCutMarkGap = 3.0;      // points between a mark and the map area
constexpr double kOverlapTickLength = 6.0;
constexpr double kLabelSize = 12.0;
constexpr double kNoteSize = 7.0;

// The systems and jumps that may reach into each page, by index, row by row: a page of a large
// map then considers its own rather than the whole map's.
struct PageItems {
  // An item stands in the list of each page its box meets, so one in a shared strip is listed, and
  // counted, more than once.
  std::vector<std::vector<std::uint32_t>> systems;
  std::vector<std::vector<std::uint32_t>> jumps;
  std::uint64_t count = 0;  // of all pages' systems and jumps together
};

// Calls `each` with the index (row by row) of every page whose window meets the box.
template <typename Each>
void forPagesMeeting(const PosterLayout& layout, double left, double top, double right,
                     double bottom, Each each) {
  for (int row = 0; row < layout.grid.rows; ++row) {
    // A window's top and bottom do not depend on the column, so column 0 stands for the row and a
    // row out of reach is skipped whole. Boxes that only touch an edge count as meeting it.
    const LayoutRect rows = layout.window(0, row);
    if (bottom < rows.top || top > rows.bottom) continue;
    for (int column = 0; column < layout.grid.columns; ++column) {
      const LayoutRect window = layout.window(column, row);
      if (right < window.left || left > window.right) continue;
      each(static_cast<std::size_t>(row * layout.grid.columns + column));
    }
  }
}

PageItems pageItemsOf(const Scene& scene, const PosterLayout& layout) {
  const auto pages = static_cast<std::size_t>(layout.grid.columns * layout.grid.rows);
  PageItems items{std::vector<std::vector<std::uint32_t>>(pages),
                  std::vector<std::vector<std::uint32_t>>(pages)};
  // The widest reach among the star types serves for all systems, so one margin is enough and no
  // system's own types need looking up.
  double starReach = 0;
  for (const SceneStarType& type : scene.types)
    starReach = std::max(starReach, symbolReach(type));
  const double nameFont = kNameFont * scene.scale;
  // More than the drawing's own tests allow around a system: its stars, its z label and the
  // start of its name.
  const double around = (starReach + kNameOffset + std::abs(kZLabelOffset.x) +
                         std::abs(kZLabelOffset.y) + 2 * kNameFont) *
                            scene.scale +
                        4 * kZLabelFont + 2;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const Point drawn = scene.drawnPos(i);
    const Point group = scene.groupPos(i);
    const double width = estimatedNameWidth(scene.name(i), nameFont);
    // The box spans both the drawn and the group position, and grows by the name's width on the
    // right alone, since the name runs that way.
    forPagesMeeting(layout, std::min(drawn.x, group.x) - around,
                    std::min(drawn.y, group.y) - around,
                    std::max(drawn.x, group.x) + around + width,
                    std::max(drawn.y, group.y) + around, [&](std::size_t page) {
                      items.systems[page].push_back(static_cast<std::uint32_t>(i));
                      ++items.count;
                    });
  }
  // A jump's line and its label, which lies along it.
  const double labelRoom = 8 * kJumpLabelFont * scene.scale + kJumpWidth + 2;
  // The box is the upright rectangle around the line, so a long slanted jump may be listed on
  // pages it never crosses.
  for (std::size_t j = 0; j < scene.jumps().size(); ++j) {
    const Point a = scene.drawnPos(scene.jumps()[j].from);
    const Point b = scene.drawnPos(scene.jumps()[j].to);
    forPagesMeeting(layout, std::min(a.x, b.x) - labelRoom, std::min(a.y, b.y) - labelRoom,
                    std::max(a.x, b.x) + labelRoom, std::max(a.y, b.y) + labelRoom,
                    [&](std::size_t page) {
                      items.jumps[page].push_back(static_cast<std::uint32_t>(j));
                      ++items.count;
                    });
  }
  return items;
}

// Everything drawn once per poster.
struct Poster {
  // Apart from the pointers, which may be null, these are references: what they name must outlive
  // the drawing of the pages.
  const Scene& scene;
  const PosterLayout& layout;
  const MapFrame& frame;
  const std::vector<Point>* route;
  const std::vector<std::uint8_t>* nameRanks;
  const PdfStarSymbols& symbols;
  const PageItems& items;
  PdfDrawProgress& progress;
  const PdfPageTurn& turnPage;
  const FactionAreas* factions;
};

// Only adds to the current path; nothing shows until the caller strokes.
void hairline(PdfCanvas& canvas, double x0, double y0, double x1, double y1) {
  canvas.moveTo({x0, y0});
  canvas.lineTo({x1, y1});
}

void drawMapPart(PdfCanvas& canvas, const Poster& poster, int column, int row) {
  const PosterLayout& layout = poster.layout;
  const Point origin = layout.areaOrigin(column, row);
  const double mapRight = poster.frame.width * layout.pointsPerUnit;
  const double mapBottom = poster.frame.height * layout.pointsPerUnit;
  // Where the map ends within this page's area, black fill and clip end there too and the rest
  // stays white.
  const double width = std::min(layout.areaWidth(), mapRight - origin.x);
  const double height = std::min(layout.areaHeight(), mapBottom - origin.y);
  canvas.save();
  canvas.rectangle(kPosterMargin, kPosterMargin, width, height);
  canvas.clip();
  canvas.fillColour(0, 0, 0);
  canvas.rectangle(kPosterMargin, kPosterMargin, width, height);
  canvas.fill();
  // Brings the map point at the page's origin to the corner of the map area. On portrait A4 the
  // second column starts 510.0 points into the map, so the shift is 28.3 - 510.0, about -481.6. It
  // is in points and must precede the scaling, which would otherwise multiply it.
  canvas.translate(kPosterMargin - origin.x, kPosterMargin - origin.y);
  canvas.scale(layout.pointsPerUnit);
  const LayoutRect window = layout.window(column, row);
  const auto page = static_cast<std::size_t>(row * layout.grid.columns + column);
  drawPdfMapLayers(canvas,
                   {poster.scene, poster.route, &window, &poster.items.systems[page],
                    &poster.items.jumps[page], poster.nameRanks, poster.factions},
                   poster.symbols, poster.progress);
  // Drops the clip, shift and scale, so the legend's rectangle below is in page points.
  canvas.restore();
  // Every page has the legend, so that each can be read alone.
  if (poster.factions != nullptr) {
    drawPdfFactionLegend(
        canvas, *poster.factions,
        {kPosterMargin, kPosterMargin, kPosterMargin + width, kPosterMargin + height});
  }
}

void drawCutMarks(PdfCanvas& canvas, const PosterLayout& layout) {
  const double left = kPosterMargin;
  const double top = kPosterMargin;
  const double right = layout.pageWidth - kPosterMargin;
  const double bottom = layout.pageHeight - kPosterMargin;
  for (const double x : {left, right}) {
    // The signs point away from the map area, so both lines of a corner run from 3 to 17 points
    // outside it and leave the map unmarked.
    const double out = x == left ? -1 : 1;
    for (const double y : {top, bottom}) {
      const double down = y == top ? -1 : 1;
      hairline(canvas, x + out * kCutMarkGap, y, x + out * (kCutMarkGap + kCutMarkLength), y);
      hairline(canvas, x, y + down * kCutMarkGap, x, y + down * (kCutMarkGap + kCutMarkLength));
    }
  }
}

// Ticks in the margins where the strip a page shares with a neighbour begins.
void drawOverlapTicks(PdfCanvas& canvas, const PosterLayout& layout, int column, int row) {
  const double top = kPosterMargin;
  const double bottom = layout.pageHeight - kPosterMargin;
  const double left = kPosterMargin;
  const double right = layout.pageWidth - kPosterMargin;
  const auto vertical = [&](double x) {
    hairline(canvas, x, top - kCutMarkGap, x, top - kCutMarkGap - kOverlapTickLength);
    hairline(canvas, x, bottom + kCutMarkGap, x, bottom + kCutMarkGap + kOverlapTickLength);
  };
  const auto horizontal = [&](double y) {
    hairline(canvas, left - kCutMarkGap, y, left - kCutMarkGap - kOverlapTickLength, y);
    hairline(canvas, right + kCutMarkGap, y, right + kCutMarkGap + kOverlapTickLength, y);
  };
  // A tick needs a neighbour on that side: of three columns the first has only the right one, the
  // middle both, the last only the left.
  if (column > 0) vertical(left + kPosterOverlap);
  if (column + 1 < layout.grid.columns) vertical(right - kPosterOverlap);
  if (row > 0) horizontal(top + kPosterOverlap);
  if (row + 1 < layout.grid.rows) horizontal(bottom - kPosterOverlap);
}

void showText(PdfCanvas& canvas, double x, double y, double size, PdfFontRole font,
              const std::string& text) {
  canvas.text(font, size, {x, y}, text);
}

void drawLabel(PdfCanvas& canvas, const PosterLayout& layout, int column, int row) {
  // y grows downward, so this is 9 points above the map area; x keeps the label clear of the
  // corner's upright cut mark.
  const double baseline = kPosterMargin - 9;
  const double x = kPosterMargin + kCutMarkGap + 3;
  const std::string label = posterPageLabel(column, row);
  showText(canvas, x, baseline, kLabelSize, PdfFontRole::kBoldLabel, label);
  // The note follows the label's measured width, as labels such as "B2" and "AA10" differ in
  // length.
  const double advance = canvas.textWidth(PdfFontRole::kBoldLabel, kLabelSize, label);
  const bool alone = layout.grid.columns == 1 && layout.grid.rows == 1;
  const std::string where =
      alone ? std::string("the whole map on one page")
            : fmt::format(
                  "column {} of {}, row {} of {} (A1 top left); the edges shared with a "
                  "neighbour overlap by 10 mm",
                  posterColumnName(column), layout.grid.columns, row + 1, layout.grid.rows);
  showText(canvas, x + advance + 8, baseline, kNoteSize, PdfFontRole::kLabel, where);
}

void drawScaleBar(PdfCanvas& canvas, const PosterLayout& layout) {
  const double cellPoints = kCellSize * layout.pointsPerUnit;
  // The bar takes the largest 1, 2 or 5 step within a third of the area's width. On portrait A4
  // that is about 179 points: with cells of 10 points, 20 cells would need 200, so the bar is 10
  // cells and 100 points long.
  const long long cells = scaleBarCells(cellPoints, layout.areaWidth() / 3);
  const double length = static_cast<double>(cells) * cellPoints;
  const double x = kPosterMargin + kCutMarkGap + 3;
  const double y = layout.pageHeight - kPosterMargin + 12;
  canvas.rectangle(x, y - 2, length, 4);
  canvas.fill();
  // Longer bars go without cell ticks, which would crowd; 10 cells get 11 ticks, both ends
  // included.
  if (cells <= 10) {
    for (long long i = 0; i <= cells; ++i)
      hairline(canvas, x + static_cast<double>(i) * cellPoints, y - 5,
               x + static_cast<double>(i) * cellPoints, y + 5);
    canvas.stroke();
  }
  const std::string text = fmt::format("{} {}", cells, cells == 1 ? "cell" : "cells");
  showText(canvas, x + length + 6, y + 3, kNoteSize + 1, PdfFontRole::kLabel, text);
}

void drawMargins(PdfCanvas& canvas, const PosterLayout& layout, int column, int row) {
  canvas.strokeColour(0, 0, 0);
  canvas.fillColour(0, 0, 0);
  canvas.lineWidth(0.5);
  drawCutMarks(canvas, layout);
  drawOverlapTicks(canvas, layout, column, row);
  // Draws the cut marks and overlap ticks as one path. It must come before the scale bar, whose
  // fill would otherwise take in the pending lines.
  canvas.stroke();
  drawLabel(canvas, layout, column, row);
  drawScaleBar(canvas, layout);
}

void drawPages(PdfCanvas& canvas, const Poster& poster) {
  for (int row = 0; row < poster.layout.grid.rows; ++row) {
    for (int column = 0; column < poster.layout.grid.columns; ++column) {
      // The label first: text extraction then reads it first too.
      drawMargins(canvas, poster.layout, column, row);
      drawMapPart(canvas, poster, column, row);
      // Called after the last page as well, so each page is closed the same way.
      poster.turnPage(canvas);
    }
  }
}

}  // namespace

void writeScenePoster(const Scene& scene, const PosterRequest& request, OutputFile& out,
                      const ProgressFn& progress, const std::vector<Point>* route,
                      const std::vector<std::uint8_t>* nameRanks, const FactionAreas* factions) {
  const MapFrame frame = mapFrameOf(scene);
  const PosterLayout layout = posterLayoutOf(frame, scene.scale, request);
  writePdfDocument(out, progress, layout.pageWidth, layout.pageHeight,
                   [&](PdfCanvas& canvas, const PdfPageTurn& turnPage) {
                     const PageItems items = pageItemsOf(scene, layout);
                     // The total counts an item twice for each page that lists it: a system on 3
                     // pages adds 6.
                     PdfDrawProgress drawn(progress, 2 * items.count);
                     const PdfStarSymbols symbols(scene);
                     drawPages(canvas, {scene, layout, frame, route, nameRanks, symbols, items,
                                        drawn, turnPage, factions});
                   });
}

}  // namespace corv
