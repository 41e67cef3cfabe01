// The map's layers drawn as PDF vectors, shared by the one-page PDF (pdf_export.h) and the
// printed poster (poster/poster_pdf.h): grid and jump lines as strokes, names and labels as
// text, each star type's symbol defined once and placed for every star of that type.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "map/scene.h"
#include "render/pdf/pdf_canvas.h"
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

// Each star type's symbol of `scene` at the scene's scale in layout units, as the page draws
// it: the disc as rings of flat colour from the outside in, each the colour the disc's gradient
// (star_disc.h) has halfway across it, and the jets of the types that have them. Opaque, so that
// readers need neither soft masks nor blending: the halo's rings beyond the black disc go
// beneath the grid and the jump lines, as they show through the halo in the map file, and the
// rings within it over them. Where stars overlap, the rings of all stars are drawn from the
// darkest to the brightest (a star's own from the outside in), so that the brighter of two shows
// as where the map file's halos add up.
class PdfStarSymbols {
 public:
  explicit PdfStarSymbols(const Scene& scene);

  struct Ring {
    std::uint8_t type = 0;
    double radius = 0.0;  // layout units
    double r = 0.0, g = 0.0, b = 0.0;
    bool halo = false;        // beyond the black disc
    double brightness = 0.0;  // the order they are drawn in, darkest first
  };
  // Every type's rings, in the order they are drawn.
  const std::vector<Ring>& rings() const { return rings_; }
  // The path of a type's jet (first or second), in layout units around the star's centre;
  // empty for a type without jets.
  const std::vector<std::vector<Point>>& jet(std::uint8_t type, bool second) const {
    return jets_[type][second ? 1 : 0];
  }

 private:
  std::vector<Ring> rings_;
  // By type, the two jets, each a list of closed polygons.
  std::vector<std::array<std::vector<std::vector<Point>>, 2>> jets_;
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
};

// Draws the grid, the jump lines and their labels, the route, the stars, the z labels and the
// names, in that order, on `canvas`, whose user space must be layout units. Each system and each
// jump considered advances `progress` twice; what it throws is passed on.
void drawPdfMapLayers(PdfCanvas& canvas, const PdfMapContent& content,
                      const PdfStarSymbols& symbols, PdfDrawProgress& progress);

// The creation date SOURCE_DATE_EPOCH asks for, as a PDF date (D:YYYYMMDDHHmmSSZ); empty when
// it is not set or not a plain number of seconds. A document carries no date without it, so
// that the same map gives the same bytes.
std::string pdfSourceDate();

// Turns the page: what the canvas has drawn becomes a page of the document, and the canvas
// starts the next one.
using PdfPageTurn = std::function<void(PdfCanvas&)>;

// Writes a PDF document of pages `width` x `height` points into `out`: `draw` draws every page
// on the canvas it is given, turning the pages with the PdfPageTurn it is given (what is drawn
// after the last turn is the last page; nothing is no page), and the document is finished with
// the fonts its texts used, subset and embedded. The document carries pdfSourceDate().
// `progress`, when given, hears the bytes written (with a total of 0) as each page is written
// and as the document is finished; what it or `draw` throws stops the work and is passed on,
// `out` then incomplete. Throws Error(kCannotWrite) naming out.path() when no font can be found.
void writePdfDocument(OutputFile& out, const ProgressFn& progress, double width, double height,
                      const std::function<void(PdfCanvas&, const PdfPageTurn&)>& draw);

}  // namespace corv
