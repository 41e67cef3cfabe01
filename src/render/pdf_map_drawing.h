// The map's layers drawn as PDF vectors, shared by the one-page PDF (pdf_export.h) and the
// printed poster (poster/poster_pdf.h): grid and jump lines as strokes, names and labels as
// text, each star type's symbol defined once and placed for every star of that type.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "map/scene.h"
#include "render/view_transform.h"
#include "stars/sector.h"

namespace corv {

// Often enough that a cancel takes effect within a fraction of a second even where every item is
// a text for cairo to lay out.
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

// Each star type's symbol of `scene`, recorded once at the scene's scale in layout units, for
// the document to define once and place for every star of the type, on every page.
class PdfStarSymbols {
 public:
  explicit PdfStarSymbols(const Scene& scene);
  ~PdfStarSymbols();
  PdfStarSymbols(const PdfStarSymbols&) = delete;
  PdfStarSymbols& operator=(const PdfStarSymbols&) = delete;

  cairo_surface_t* operator[](std::uint8_t type) const { return symbols_[type]; }

 private:
  std::vector<cairo_surface_t*> symbols_;
};

// What one drawing of the map shows. `window`, when given, is the part of the map (layout units)
// the page shows: only what may reach into it is drawn, the rest is left out of the document
// (the caller clips). Without it everything is drawn.
struct PdfMapContent {
  const Scene& scene;
  const std::vector<Point>* route = nullptr;  // drawn over the jumps and under the stars
  const LayoutRect* window = nullptr;
  // The rank of each system's name (map/labels/scene_labels.h), which decides whose name shows
  // where names crowd; when null, ranked by the scene alone.
  const std::vector<std::uint8_t>* nameRanks = nullptr;
};

// Draws the grid, the jump lines and their labels, the route, the stars, the z labels and the
// names, in that order, with `cr`, whose user space must be layout units. Each system and each
// jump considered advances `progress` twice; what it throws is passed on.
void drawPdfMapLayers(cairo_t* cr, const PdfMapContent& content, const PdfStarSymbols& symbols,
                      PdfDrawProgress& progress);

// The creation date SOURCE_DATE_EPOCH asks for, as ISO 8601; empty when it is not set or not a
// plain number of seconds. Without a date of its own cairo stamps a document with the time it
// was made, so every document sets this one.
std::string pdfSourceDate();

// Throws Error(kCannotWrite) naming out.path() and cairo's reason.
[[noreturn]] void cannotWritePdf(const OutputFile& out, cairo_status_t status);

// Shows the page drawn with the context given and starts the next one, as cairo_show_page does.
using PdfPageTurn = std::function<void(cairo_t*)>;

// Writes a PDF document of pages `width` x `height` points into `out`: `draw` draws every page
// with the context it is given, turning the pages with the PdfPageTurn it is given (a blank last
// page is not kept), and the document is finished. The document carries pdfSourceDate().
// `progress`, when given, hears the bytes written (with a total of 0) as PdfStream tells them,
// also while cairo looks a page over before writing it (pdf_stream.h): what it throws then
// returns at once, leaving cairo to finish alone without writing to `out`. What `draw` throws is
// passed on after the page under way is cleared, since finishing the document would first look over
// everything drawn on it; a failure to write throws as cannotWritePdf does.
void writePdfDocument(OutputFile& out, const ProgressFn& progress, double width, double height,
                      const std::function<void(cairo_t*, const PdfPageTurn&)>& draw);

}  // namespace corv
