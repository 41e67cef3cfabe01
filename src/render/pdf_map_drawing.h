// The map's layers drawn as PDF vectors, shared by the one-page PDF (pdf_export.h) and the
// printed poster (poster/poster_pdf.h): grid and jump lines as strokes, names and labels as
// text, the stars as rings of dots written once per page and type (PdfStarSymbols).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "factions/faction_areas.h"
#include "map/scene.h"
#include "render/pdf/pdf_canvas.h"
#include "render/pdf/pdf_document.h"
#include "render/pdf/pdf_star_symbols.h"
#include "render/view_transform.h"
#include "stars/sector.h"

namespace corv {

// Often enough that a cancel takes effect within a fraction of a second on the slowest of
// machines.
inline constexpr std::uint64_t kPdfDrawProgressStep = 1024;

// Counts what has been drawn and tells `progress` (when given) every kPdfDrawProgressStep
// items, out of `total`. Refers to `progress`, which must outlive it.
class PdfDrawProgress {
 public:
  PdfDrawProgress(const ProgressFn& progress, std::uint64_t total);
  void advance();
  // Tells `progress` how far the drawing has come again, every kPdfDrawProgressStep calls, for
  // work that is not counted (the z labels).
  void poll();

 private:
  const ProgressFn& progress_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  std::uint64_t polls_ = 0;
};

// What one drawing of the map shows. `window`, when given, is the part of the map (layout units)
// the page shows: only what may reach into it is drawn, the rest is left out of the document
// (the caller clips). Without it everything is drawn.
struct PdfMapContent {
  const Scene& scene;
  const std::vector<Point>* route = nullptr;  // drawn over the jumps and under the stars
  const LayoutRect* window = nullptr;
  // With a window, the systems and the jumps (by index) that may reach into it, so that a page
  // of a large map considers only its own; all of them when not given.
  const std::vector<std::uint32_t>* systems = nullptr;
  const std::vector<std::uint32_t>* jumps = nullptr;
  // The rank of each system's name (map/labels/scene_labels.h), which decides whose name shows
  // where names crowd; when null, ranked by the scene alone.
  const std::vector<std::uint8_t>* nameRanks = nullptr;
  // The factions' territories and borders (render/factions/pdf_factions.h), when set and not
  // empty; the legend is the page's.
  const FactionAreas* factions = nullptr;
};

// Draws the factions' territories, the grid, the factions' borders, the jump lines and their
// labels, the route, the stars, the z labels and the names, in that order, on `canvas`, whose
// user space must be layout units. Each system and each jump considered advances `progress`
// twice; what it throws is passed on.
void drawPdfMapLayers(PdfCanvas& canvas, const PdfMapContent& content,
                      const PdfStarSymbols& symbols, PdfDrawProgress& progress);

}  // namespace corv
