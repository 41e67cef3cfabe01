#include "render/pdf_export.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "map/map_units.h"
#include "render/paint_layers.h"
#include "render/pdf_map_drawing.h"
#include "render/picture_image.h"

namespace corv {
namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// A page drawn smaller than the map says so, in page points at its top left corner.
void drawScaleNote(cairo_t* cr, const PdfPage& page, const MapFrame& frame) {
  if (page.reduction == 1) return;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_select_font_face(cr, kLabelFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 9);
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
  cairo_move_to(cr, 6, 12);
  const std::string note = fmt::format("Scale 1:{} (the map at full size is {:.0f} x {:.0f} mm)",
                                       page.reduction, frame.width * p2mm, frame.height * p2mm);
  cairo_show_text(cr, note.c_str());
  cairo_restore(cr);
}

void drawMap(cairo_t* cr, const Scene& scene, const PdfPage& page, const MapFrame& frame,
             const ProgressFn& progress, const std::vector<Point>* route) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_scale(cr, page.pointsPerUnit, page.pointsPerUnit);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  PdfDrawProgress drawn(progress, 2 * scene.size() + 2 * scene.jumps().size());
  const PdfStarSymbols symbols(scene);
  drawPdfMapLayers(cr, {scene, route}, symbols, drawn);
  drawScaleNote(cr, page, frame);
}

}  // namespace

PdfPage pdfPageOf(const MapFrame& frame) {
  PdfPage page;
  const double pointsPerUnit = p2mm * kPointsPerMillimetre;
  const double largest = std::max(frame.width, frame.height) * pointsPerUnit;
  page.reduction = largest > kMaxPdfPageSide
                       ? static_cast<std::int64_t>(std::ceil(largest / kMaxPdfPageSide))
                       : 1;
  page.pointsPerUnit = pointsPerUnit / static_cast<double>(page.reduction);
  page.width = frame.width * page.pointsPerUnit;
  page.height = frame.height * page.pointsPerUnit;
  return page;
}

void writeScenePdf(const Scene& scene, OutputFile& out, const ProgressFn& progress,
                   const std::vector<Point>* route) {
  const MapFrame frame = mapFrameOf(scene);
  const PdfPage page = pdfPageOf(frame);
  writePdfDocument(out, progress, page.width, page.height, [&](cairo_t* cr, const PdfPageTurn&) {
    drawMap(cr, scene, page, frame, progress, route);
  });
}

}  // namespace corv
