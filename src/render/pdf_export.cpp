#include "render/pdf_export.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/error.h"
#include "map/connections.h"
#include "map/map_units.h"
#include "map/xml_text.h"
#include "render/cairo_output.h"
#include "render/paint_layers.h"
#include "render/picture_image.h"
#include "render/route_paint.h"
#include "render/star_disc.h"
#include "render/star_sprites.h"

namespace corv {
namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kCellSize = 150.0;
constexpr double kGridMargin = 75.0;
constexpr double kGridWidth = 3.0;
constexpr double kJumpWidth = 5.0;
constexpr double kGridGrey = 100.0 / 255.0;
// Lines stroked as one path: few operators, and a path cairo holds comfortably.
constexpr std::size_t kLinesPerPath = 1024;

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

[[noreturn]] void cannotWrite(const OutputFile& out, cairo_status_t status) {
  throw Error(Error::Kind::kCannotWrite,
              fmt::format("cannot write PDF document ({})", cairo_status_to_string(status)),
              {out.path(), {}});
}

// The creation date SOURCE_DATE_EPOCH asks for, as ISO 8601; empty when it is not set or not a
// plain number of seconds.
std::string sourceDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr || *epoch == '\0') return {};
  char* end = nullptr;
  const long long seconds = std::strtoll(epoch, &end, 10);
  if (*end != '\0' || seconds < 0) return {};
  const auto time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (gmtime_r(&time, &utc) == nullptr) return {};
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return {};
  return text;
}

// Counts what has been drawn and tells `progress` every kPdfProgressStep items.
class DrawProgress {
 public:
  DrawProgress(const ProgressFn& progress, std::uint64_t total)
      : progress_(progress), total_(total) {
    if (progress_) progress_(0, total_);
  }
  void advance() {
    if (++done_ % kPdfProgressStep == 0 && progress_) progress_(done_, total_);
  }

 private:
  const ProgressFn& progress_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
};

void strokeLines(cairo_t* cr, std::size_t& pending) {
  if (pending == 0) return;
  cairo_stroke(cr);
  pending = 0;
}

void drawGrid(cairo_t* cr, const Scene& scene) {
  const double xMax = static_cast<double>(scene.maxX) * kCellSize + kGridMargin;
  const double yMax = static_cast<double>(scene.maxY) * kCellSize + kGridMargin;
  cairo_set_source_rgb(cr, kGridGrey, kGridGrey, kGridGrey);
  cairo_set_line_width(cr, kGridWidth);
  std::size_t pending = 0;
  for (std::int64_t i = 0; i <= scene.maxX; ++i) {
    const double x = static_cast<double>(i) * kCellSize + kGridMargin;
    cairo_move_to(cr, x, kGridMargin);
    cairo_line_to(cr, x, yMax);
    if (++pending == kLinesPerPath) strokeLines(cr, pending);
  }
  for (std::int64_t i = 0; i <= scene.maxY; ++i) {
    const double y = static_cast<double>(i) * kCellSize + kGridMargin;
    cairo_move_to(cr, kGridMargin, y);
    cairo_line_to(cr, xMax, y);
    if (++pending == kLinesPerPath) strokeLines(cr, pending);
  }
  strokeLines(cr, pending);
}

void drawJumps(cairo_t* cr, const Scene& scene, DrawProgress& progress) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, kJumpWidth);
  std::size_t pending = 0;
  for (const SceneJump& jump : scene.jumps()) {
    const Point a = scene.drawnPos(jump.from);
    const Point b = scene.drawnPos(jump.to);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    if (++pending == kLinesPerPath) strokeLines(cr, pending);
    progress.advance();
  }
  strokeLines(cr, pending);
}

void setFont(cairo_t* cr, const char* family, double size) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, 1, 1, 1);
}

void writeText(cairo_t* cr, Point at, std::string_view text) {
  cairo_move_to(cr, at.x, at.y);
  cairo_show_text(cr, displayText(text).c_str());
}

void drawJumpLabels(cairo_t* cr, const Scene& scene, DrawProgress& progress) {
  setFont(cr, kLabelFamily, kJumpLabelFont * scene.scale);
  for (const SceneJump& jump : scene.jumps()) {
    const Connection line{scene.drawnPos(jump.from), scene.drawnPos(jump.to), jump.distance};
    writeText(cr, labelPosition(line), std::to_string(jump.distance));
    progress.advance();
  }
}

// Each star type's symbol, recorded once at the scene's scale in layout units, for the
// document to define once and place for every star of the type.
class StarSymbols {
 public:
  explicit StarSymbols(const Scene& scene) {
    for (const SceneStarType& type : scene.types)
      symbols_.push_back(record(type, scene.scale));
  }
  ~StarSymbols() {
    for (cairo_surface_t* symbol : symbols_)
      cairo_surface_destroy(symbol);
  }
  StarSymbols(const StarSymbols&) = delete;
  StarSymbols& operator=(const StarSymbols&) = delete;

  cairo_surface_t* operator[](std::uint8_t type) const { return symbols_[type]; }

 private:
  static cairo_surface_t* record(const SceneStarType& type, double scale) {
    const double reach = symbolReach(type) * scale + 1;
    const cairo_rectangle_t extents{-reach, -reach, 2 * reach, 2 * reach};
    cairo_surface_t* symbol = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(symbol);
    cairo_scale(cr, scale, scale);
    cairo_pattern_t* disc = newStarDiscPattern(type);
    cairo_set_source(cr, disc);
    cairo_arc(cr, 0, 0, starDiscRadius(type), 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    paintStarDiscJets(cr, type);
    cairo_destroy(cr);
    return symbol;
  }

  std::vector<cairo_surface_t*> symbols_;
};

void drawStars(cairo_t* cr, const Scene& scene, DrawProgress& progress) {
  const StarSymbols symbols(scene);
  // The discs are opaque where the file's fade out. Drawn lightening, they show over black as
  // the file does, and neither darken the lines nor the other stars beneath them: there the
  // brighter of the two shows.
  cairo_set_operator(cr, CAIRO_OPERATOR_LIGHTEN);
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const Point group = scene.groupPos(i);
    for (const SceneStar& star : scene.stars(i)) {
      const double shift = scene.types[star.type].size * scene.scale;
      cairo_set_source_surface(cr, symbols[star.type], group.x + shift * star.dx,
                               group.y + shift * star.dy);
      cairo_paint(cr);
    }
    progress.advance();
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

void drawSystemTexts(cairo_t* cr, const Scene& scene, DrawProgress& progress) {
  if (scene.printZ) {
    setFont(cr, kLabelFamily, kZLabelFont);
    for (std::size_t i = 0; i < scene.size(); ++i) {
      const Point group = scene.groupPos(i);
      writeText(cr,
                {group.x + kZLabelOffset.x * scene.scale, group.y + kZLabelOffset.y * scene.scale},
                zLabelText(scene.cell(i).z));
    }
  }
  setFont(cr, kNameFamily, kNameFont * scene.scale);
  const double offset = kNameOffset * scene.scale;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const Point drawn = scene.drawnPos(i);
    writeText(cr, {drawn.x + offset, drawn.y - offset}, scene.name(i));
    progress.advance();
  }
}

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
  DrawProgress drawn(progress, 2 * scene.size() + 2 * scene.jumps().size());
  drawGrid(cr, scene);
  drawJumps(cr, scene, drawn);
  drawJumpLabels(cr, scene, drawn);
  if (route != nullptr) paintRoute(cr, *route);
  drawStars(cr, scene, drawn);
  drawSystemTexts(cr, scene, drawn);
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
  CairoOutput output(out, progress);
  const SurfacePtr surface(
      cairo_pdf_surface_create_for_stream(CairoOutput::write, &output, page.width, page.height));
  if (const cairo_status_t status = cairo_surface_status(surface.get())) cannotWrite(out, status);
  // Without a date of its own cairo stamps the document with the time it was made.
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                 sourceDate().c_str());
  {
    const ContextPtr cr(cairo_create(surface.get()));
    try {
      drawMap(cr.get(), scene, page, frame, progress, route);
    } catch (...) {
      // Destroying the surface finishes the document, which would first look over everything
      // drawn so far: a clear page is dropped at once.
      cairo_reset_clip(cr.get());
      cairo_identity_matrix(cr.get());
      cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
      cairo_paint(cr.get());
      throw;
    }
    if (const cairo_status_t status = cairo_status(cr.get())) cannotWrite(out, status);
  }
  // Finishing writes the document; a write that failed on the way shows here.
  cairo_surface_finish(surface.get());
  output.rethrowIfFailed();
  if (const cairo_status_t status = cairo_surface_status(surface.get())) cannotWrite(out, status);
}

}  // namespace corv
