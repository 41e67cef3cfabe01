#include "render/poster/poster_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

#include "render/paint_layers.h"
#include "render/pdf_map_drawing.h"
#include "render/picture_image.h"

namespace corv {
namespace {

constexpr double kCutMarkLength = 14.0;  // points
constexpr double kCutMarkGap = 3.0;      // points between a mark and the map area
constexpr double kOverlapTickLength = 6.0;
constexpr double kLabelSize = 12.0;
constexpr double kNoteSize = 7.0;

// Everything drawn once per poster.
struct Poster {
  const Scene& scene;
  const PosterLayout& layout;
  const MapFrame& frame;
  const std::vector<Point>* route;
  const std::vector<std::uint8_t>* nameRanks;
  const PdfStarSymbols& symbols;
  PdfDrawProgress& progress;
  const PdfPageTurn& turnPage;
};

void hairline(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

void drawMapPart(cairo_t* cr, const Poster& poster, int column, int row) {
  const PosterLayout& layout = poster.layout;
  const Point origin = layout.areaOrigin(column, row);
  const double mapRight = poster.frame.width * layout.pointsPerUnit;
  const double mapBottom = poster.frame.height * layout.pointsPerUnit;
  const double width = std::min(layout.areaWidth(), mapRight - origin.x);
  const double height = std::min(layout.areaHeight(), mapBottom - origin.y);
  cairo_save(cr);
  cairo_rectangle(cr, kPosterMargin, kPosterMargin, width, height);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_translate(cr, kPosterMargin - origin.x, kPosterMargin - origin.y);
  cairo_scale(cr, layout.pointsPerUnit, layout.pointsPerUnit);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  const LayoutRect window = layout.window(column, row);
  drawPdfMapLayers(cr, {poster.scene, poster.route, &window, poster.nameRanks}, poster.symbols,
                   poster.progress);
  cairo_restore(cr);
}

void drawCutMarks(cairo_t* cr, const PosterLayout& layout) {
  const double left = kPosterMargin;
  const double top = kPosterMargin;
  const double right = layout.pageWidth - kPosterMargin;
  const double bottom = layout.pageHeight - kPosterMargin;
  for (const double x : {left, right}) {
    const double out = x == left ? -1 : 1;
    for (const double y : {top, bottom}) {
      const double down = y == top ? -1 : 1;
      hairline(cr, x + out * kCutMarkGap, y, x + out * (kCutMarkGap + kCutMarkLength), y);
      hairline(cr, x, y + down * kCutMarkGap, x, y + down * (kCutMarkGap + kCutMarkLength));
    }
  }
}

// Ticks in the margins where the strip a page shares with a neighbour begins.
void drawOverlapTicks(cairo_t* cr, const PosterLayout& layout, int column, int row) {
  const double top = kPosterMargin;
  const double bottom = layout.pageHeight - kPosterMargin;
  const double left = kPosterMargin;
  const double right = layout.pageWidth - kPosterMargin;
  const auto vertical = [&](double x) {
    hairline(cr, x, top - kCutMarkGap, x, top - kCutMarkGap - kOverlapTickLength);
    hairline(cr, x, bottom + kCutMarkGap, x, bottom + kCutMarkGap + kOverlapTickLength);
  };
  const auto horizontal = [&](double y) {
    hairline(cr, left - kCutMarkGap, y, left - kCutMarkGap - kOverlapTickLength, y);
    hairline(cr, right + kCutMarkGap, y, right + kCutMarkGap + kOverlapTickLength, y);
  };
  if (column > 0) vertical(left + kPosterOverlap);
  if (column + 1 < layout.grid.columns) vertical(right - kPosterOverlap);
  if (row > 0) horizontal(top + kPosterOverlap);
  if (row + 1 < layout.grid.rows) horizontal(bottom - kPosterOverlap);
}

void showText(cairo_t* cr, double x, double y, double size, cairo_font_weight_t weight,
              const std::string& text) {
  cairo_select_font_face(cr, kLabelFamily, CAIRO_FONT_SLANT_NORMAL, weight);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void drawLabel(cairo_t* cr, const PosterLayout& layout, int column, int row) {
  const double baseline = kPosterMargin - 9;
  const double x = kPosterMargin + kCutMarkGap + 3;
  const std::string label = posterPageLabel(column, row);
  showText(cr, x, baseline, kLabelSize, CAIRO_FONT_WEIGHT_BOLD, label);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, label.c_str(), &extents);
  const bool alone = layout.grid.columns == 1 && layout.grid.rows == 1;
  const std::string where =
      alone ? std::string("the whole map on one page")
            : fmt::format(
                  "column {} of {}, row {} of {} (A1 top left); the edges shared with a "
                  "neighbour overlap by 10 mm",
                  posterColumnName(column), layout.grid.columns, row + 1, layout.grid.rows);
  showText(cr, x + extents.x_advance + 8, baseline, kNoteSize, CAIRO_FONT_WEIGHT_NORMAL, where);
}

void drawScaleBar(cairo_t* cr, const PosterLayout& layout) {
  const double cellPoints = kCellSize * layout.pointsPerUnit;
  const long long cells = scaleBarCells(cellPoints, layout.areaWidth() / 3);
  const double length = static_cast<double>(cells) * cellPoints;
  const double x = kPosterMargin + kCutMarkGap + 3;
  const double y = layout.pageHeight - kPosterMargin + 12;
  cairo_rectangle(cr, x, y - 2, length, 4);
  cairo_fill(cr);
  if (cells <= 10) {
    for (long long i = 0; i <= cells; ++i)
      hairline(cr, x + static_cast<double>(i) * cellPoints, y - 5,
               x + static_cast<double>(i) * cellPoints, y + 5);
    cairo_stroke(cr);
  }
  const std::string text = fmt::format("{} {}", cells, cells == 1 ? "cell" : "cells");
  showText(cr, x + length + 6, y + 3, kNoteSize + 1, CAIRO_FONT_WEIGHT_NORMAL, text);
}

void drawMargins(cairo_t* cr, const PosterLayout& layout, int column, int row) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.5);
  drawCutMarks(cr, layout);
  drawOverlapTicks(cr, layout, column, row);
  cairo_stroke(cr);
  drawLabel(cr, layout, column, row);
  drawScaleBar(cr, layout);
}

void drawPages(cairo_t* cr, const Poster& poster) {
  for (int row = 0; row < poster.layout.grid.rows; ++row) {
    for (int column = 0; column < poster.layout.grid.columns; ++column) {
      // The label first: text extraction then reads it first too.
      drawMargins(cr, poster.layout, column, row);
      drawMapPart(cr, poster, column, row);
      poster.turnPage(cr);
    }
  }
}

}  // namespace

void writeScenePoster(const Scene& scene, const PosterRequest& request, OutputFile& out,
                      const ProgressFn& progress, const std::vector<Point>* route,
                      const std::vector<std::uint8_t>* nameRanks) {
  const MapFrame frame = mapFrameOf(scene);
  const PosterLayout layout = posterLayoutOf(frame, scene.scale, request);
  const auto pages = static_cast<std::uint64_t>(layout.grid.columns * layout.grid.rows);
  writePdfDocument(
      out, progress, layout.pageWidth, layout.pageHeight,
      [&](cairo_t* cr, const PdfPageTurn& turnPage) {
        PdfDrawProgress drawn(progress, pages * (2 * scene.size() + 2 * scene.jumps().size()));
        const PdfStarSymbols symbols(scene);
        drawPages(cr, {scene, layout, frame, route, nameRanks, symbols, drawn, turnPage});
      });
}

}  // namespace corv
