/*
 * Turns a scene into a one-page PDF. The map's frame fixes the page size and its reduction first,
 * since the page's scale, the document and the corner note depend on them. The shared layer
 * drawing then runs in layout units on a black page, and the note and the faction legend follow in
 * page points.
 */
#include "render/pdf_export.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "map/map_units.h"
#include "render/factions/pdf_factions.h"
#include "render/paint_layers.h"
#include "render/pdf_map_drawing.h"
#include "render/picture_image.h"

namespace corv {
namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// A page drawn smaller than the map says so, in page points at its top left corner.
void drawScaleNote(PdfCanvas& canvas, const PdfPage& page, const MapFrame& frame) {
  if (page.reduction == 1) return;
  const std::string note = fmt::format("Scale 1:{} (the map at full size is {:.0f} x {:.0f} mm)",
                                       page.reduction, frame.width * p2mm, frame.height * p2mm);
  canvas.fillColour(0.75, 0.75, 0.75);
  canvas.text(PdfFontRole::kLabel, 9, {6, 12}, note);
}

void drawMap(PdfCanvas& canvas, const Scene& scene, const PdfPage& page, const MapFrame& frame,
             const ProgressFn& progress, const std::vector<Point>* route,
             const FactionAreas* factions) {
  canvas.fillColour(0, 0, 0);
  canvas.rectangle(0, 0, page.width, page.height);
  canvas.fill();
  // The scale holds between this save and the restore below: the layers need layout units, while
  // the note and the legend are placed in points.
  canvas.save();
  canvas.scale(page.pointsPerUnit);
  // Systems and jumps count twice: 10 systems and 4 jumps give a total of 28, which the layers
  // reach with one advance at the shapes and one at the texts.
  PdfDrawProgress drawn(progress, 2 * scene.size() + 2 * scene.jumps().size());
  const PdfStarSymbols symbols(scene);
  PdfMapContent content{scene, route};
  content.factions = factions;
  drawPdfMapLayers(canvas, content, symbols, drawn);
  canvas.restore();
  drawScaleNote(canvas, page, frame);
  if (factions != nullptr) drawPdfFactionLegend(canvas, *factions, {0, 0, page.width, page.height});
}

}  // namespace

PdfPage pdfPageOf(const MapFrame& frame) {
  PdfPage page;
  const double pointsPerUnit = p2mm * kPointsPerMillimetre;
  const double largest = std::max(frame.width, frame.height) * pointsPerUnit;
  // Rounded up so that the longer side fits: 30000 points give 2.08, hence 3 and a side of 10000,
  // where 2 would leave 15000. A side of exactly 14400 stays unreduced.
  page.reduction = largest > kMaxPdfPageSide
                       ? static_cast<std::int64_t>(std::ceil(largest / kMaxPdfPageSide))
                       : 1;
  page.pointsPerUnit = pointsPerUnit / static_cast<double>(page.reduction);
  page.width = frame.width * page.pointsPerUnit;
  page.height = frame.height * page.pointsPerUnit;
  return page;
}

void writeScenePdf(const Scene& scene, OutputFile& out, const ProgressFn& progress,
                   const std::vector<Point>* route, const FactionAreas* factions) {
  const MapFrame frame = mapFrameOf(scene);
  const PdfPage page = pdfPageOf(frame);
  writePdfDocument(out, progress, page.width, page.height,
                   [&](PdfCanvas& canvas, const PdfPageTurn&) {
                     drawMap(canvas, scene, page, frame, progress, route, factions);
                   });
}

}  // namespace corv
