// A map drawn as a vector PDF of one page, for printing and for zooming without loss.
#pragma once

#include <cstdint>
#include <vector>

#include "common/output_file.h"
#include "factions/faction_areas.h"
#include "map/scene.h"
#include "render/pdf_map_drawing.h"
#include "render/view_transform.h"
#include "stars/sector.h"

namespace corv {

// The largest width or height of a PDF page, in points: the format's limit at its default user
// unit (1/72 inch).
inline constexpr double kMaxPdfPageSide = 14400.0;

// A map's page: the map file's viewBox taken as millimetres (its user unit), reduced by a whole
// factor when a side would pass kMaxPdfPageSide.
struct PdfPage {
  double width = 0.0;          // points
  double height = 0.0;         // points
  std::int64_t reduction = 1;  // the page shows the map at 1:reduction
  double pointsPerUnit = 0.0;  // points per layout unit
};

PdfPage pdfPageOf(const MapFrame& frame);

// Draws the map of `scene` as the map file shows it into `out` as a PDF of one page, without
// committing `out` (the caller commits it with the run's other outputs): the grid and jump
// lines as strokes, names and labels as text in embedded subsets of their fonts, the stars as
// opaque rings (PdfStarSymbols), so that the document needs neither soft masks nor blending. A
// reduced page says its scale in its top left corner. The same scene gives the same bytes: the
// document carries no creation date, unless SOURCE_DATE_EPOCH (seconds since 1970) gives one.
// Throws Error(kCannotWrite) naming out.path() when the PDF cannot be made or written; `out` is
// then incomplete and must not be committed.
// `progress`, when given, hears how many of the systems and jumps have been drawn (at least
// every kPdfProgressStep of them), then, with a total of 0, the bytes written as the document
// is written; what it throws stops the work at once and is rethrown.
// `route`, when given, is drawn over the jump lines and under the stars, as the map file's layer
// "route" draws it (layout units).
inline constexpr std::uint64_t kPdfProgressStep = kPdfDrawProgressStep;
// `factions`, when given and not empty, are drawn among the layers as the map file draws them
// (render/factions/pdf_factions.h), with their legend in the page's bottom left corner.
void writeScenePdf(const Scene& scene, OutputFile& out, const ProgressFn& progress = {},
                   const std::vector<Point>* route = nullptr,
                   const FactionAreas* factions = nullptr);

}  // namespace corv
