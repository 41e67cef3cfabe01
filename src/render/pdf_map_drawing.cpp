#include "render/pdf_map_drawing.h"

#include <cairo-pdf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numbers>

#include "common/error.h"
#include "map/labels/scene_labels.h"
#include "map/page_size.h"
#include "map/xml_text.h"
#include "render/paint_layers.h"
#include "render/pdf_stream.h"
#include "render/picture_image.h"
#include "render/route_paint.h"
#include "render/star_disc.h"
#include "render/star_sprites.h"

namespace corv {
namespace {

constexpr double kGridGrey = 100.0 / 255.0;
// Lines stroked as one path: few operators, and a path cairo holds comfortably.
constexpr std::size_t kLinesPerPath = 1024;

// Whether the box from (left, top) to (right, bottom) may show in `window`; always without one.
bool reaches(const LayoutRect* window, double left, double top, double right, double bottom) {
  return window == nullptr || (right >= window->left && left <= window->right &&
                               bottom >= window->top && top <= window->bottom);
}

// Whether a text starting at `at` (its baseline) and `width` wide may show in `window`.
bool textReaches(const LayoutRect* window, Point at, double width, double fontSize) {
  return reaches(window, at.x - fontSize, at.y - 1.2 * fontSize, at.x + width + fontSize,
                 at.y + 0.5 * fontSize);
}

void strokeLines(cairo_t* cr, std::size_t& pending) {
  if (pending == 0) return;
  cairo_stroke(cr);
  pending = 0;
}

// A line from `from` to `to` along one axis, cut to the window's extent along it (with room for
// the butt ends), so a page's grid holds its own lines only.
void gridLine(cairo_t* cr, const LayoutRect* window, Point from, Point to) {
  if (window != nullptr) {
    const double slack = kGridWidth;
    if (from.x == to.x) {
      from.y = std::max(from.y, window->top - slack);
      to.y = std::min(to.y, window->bottom + slack);
    } else {
      from.x = std::max(from.x, window->left - slack);
      to.x = std::min(to.x, window->right + slack);
    }
  }
  cairo_move_to(cr, from.x, from.y);
  cairo_line_to(cr, to.x, to.y);
}

void drawGrid(cairo_t* cr, const Scene& scene, const LayoutRect* window) {
  const double xMax = static_cast<double>(scene.maxX) * kCellSize + kGridMargin;
  const double yMax = static_cast<double>(scene.maxY) * kCellSize + kGridMargin;
  cairo_set_source_rgb(cr, kGridGrey, kGridGrey, kGridGrey);
  cairo_set_line_width(cr, kGridWidth);
  std::size_t pending = 0;
  for (std::int64_t i = 0; i <= scene.maxX; ++i) {
    const double x = static_cast<double>(i) * kCellSize + kGridMargin;
    if (!reaches(window, x - kGridWidth, kGridMargin, x + kGridWidth, yMax)) continue;
    gridLine(cr, window, {x, kGridMargin}, {x, yMax});
    if (++pending == kLinesPerPath) strokeLines(cr, pending);
  }
  for (std::int64_t i = 0; i <= scene.maxY; ++i) {
    const double y = static_cast<double>(i) * kCellSize + kGridMargin;
    if (!reaches(window, kGridMargin, y - kGridWidth, xMax, y + kGridWidth)) continue;
    gridLine(cr, window, {kGridMargin, y}, {xMax, y});
    if (++pending == kLinesPerPath) strokeLines(cr, pending);
  }
  strokeLines(cr, pending);
}

void drawJumps(cairo_t* cr, const PdfMapContent& content, PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, kJumpWidth);
  std::size_t pending = 0;
  for (const SceneJump& jump : scene.jumps()) {
    const Point a = scene.drawnPos(jump.from);
    const Point b = scene.drawnPos(jump.to);
    progress.advance();
    if (!reaches(content.window, std::min(a.x, b.x) - kJumpWidth, std::min(a.y, b.y) - kJumpWidth,
                 std::max(a.x, b.x) + kJumpWidth, std::max(a.y, b.y) + kJumpWidth)) {
      continue;
    }
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    if (++pending == kLinesPerPath) strokeLines(cr, pending);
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

// The names and distance labels placed so that none covers another. A poster page places its
// own, wholly within the page, so that no name is cut by the page's edge; the one-page map keeps
// the names with no free place at their usual place, so that a reader finds every name.
SceneLabels placePdfLabels(const PdfMapContent& content) {
  const Scene& scene = content.scene;
  std::vector<std::uint32_t> systems;
  const double nameFont = kNameFont * scene.scale;
  for (std::uint32_t i = 0; i < scene.size(); ++i) {
    const Point drawn = scene.drawnPos(i);
    const double width = estimatedNameWidth(scene.name(i), nameFont);
    if (reaches(content.window, drawn.x - width - nameFont, drawn.y - 2 * nameFont,
                drawn.x + width + nameFont, drawn.y + 2 * nameFont)) {
      systems.push_back(i);
    }
  }
  std::vector<std::uint32_t> jumps;
  for (std::uint32_t j = 0; j < scene.jumps().size(); ++j) {
    const SceneJump& jump = scene.jumps()[j];
    const Point a = scene.drawnPos(jump.from);
    const Point b = scene.drawnPos(jump.to);
    if (reaches(content.window, std::min(a.x, b.x) - nameFont, std::min(a.y, b.y) - nameFont,
                std::max(a.x, b.x) + nameFont, std::max(a.y, b.y) + nameFont)) {
      jumps.push_back(j);
    }
  }
  const MapFrame frame = mapFrameOf(scene);
  const LabelBox area = content.window != nullptr
                            ? LabelBox{content.window->left, content.window->top,
                                       content.window->right, content.window->bottom}
                            : LabelBox{0, 0, frame.width, frame.height};
  SceneLabels placed = placeSceneLabels({.scene = scene,
                                         .systems = systems,
                                         .jumps = jumps,
                                         .ranks = content.nameRanks,
                                         .nameFont = nameFont,
                                         .jumpFont = kJumpLabelFont * scene.scale,
                                         .area = area,
                                         .withinArea = content.window != nullptr,
                                         .zLabelFont = kZLabelFont});
  if (content.window == nullptr) {
    std::vector<bool> shown(scene.size());
    for (const PlacedText& name : placed.names)
      shown[name.item] = true;
    const double offset = kNameOffset * scene.scale;
    for (std::uint32_t i = 0; i < scene.size(); ++i) {
      const Point drawn = scene.drawnPos(i);
      if (!shown[i]) placed.names.push_back({i, {drawn.x + offset, drawn.y - offset}, {}});
    }
  }
  return placed;
}

void drawJumpLabels(cairo_t* cr, const PdfMapContent& content, const SceneLabels& placed,
                    PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  setFont(cr, kLabelFamily, kJumpLabelFont * scene.scale);
  for (const PlacedText& label : placed.jumps) {
    progress.poll();
    writeText(cr, label.at, std::to_string(scene.jumps()[label.item].distance));
  }
  for (std::size_t j = 0; j < scene.jumps().size(); ++j)
    progress.advance();
}

cairo_surface_t* recordSymbol(const SceneStarType& type, double scale) {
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

void drawStars(cairo_t* cr, const PdfMapContent& content, const PdfStarSymbols& symbols,
               PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  // The discs are opaque where the file's fade out. Drawn lightening, they show over black as
  // the file does, and neither darken the lines nor the other stars beneath them: there the
  // brighter of the two shows.
  cairo_set_operator(cr, CAIRO_OPERATOR_LIGHTEN);
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const Point group = scene.groupPos(i);
    for (const SceneStar& star : scene.stars(i)) {
      const SceneStarType& type = scene.types[star.type];
      const double shift = type.size * scene.scale;
      const Point centre{group.x + shift * star.dx, group.y + shift * star.dy};
      const double reach = symbolReach(type) * scene.scale + 1;
      if (!reaches(content.window, centre.x - reach, centre.y - reach, centre.x + reach,
                   centre.y + reach)) {
        continue;
      }
      cairo_set_source_surface(cr, symbols[star.type], centre.x, centre.y);
      cairo_paint(cr);
    }
    progress.advance();
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

void drawZLabels(cairo_t* cr, const PdfMapContent& content, PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  setFont(cr, kLabelFamily, kZLabelFont);
  for (std::size_t i = 0; i < scene.size(); ++i) {
    progress.poll();
    const Point group = scene.groupPos(i);
    const Point at{group.x + kZLabelOffset.x * scene.scale,
                   group.y + kZLabelOffset.y * scene.scale};
    const std::string text = zLabelText(scene.cell(i).z);
    if (!textReaches(content.window, at, kZLabelFont * static_cast<double>(text.size()),
                     kZLabelFont)) {
      continue;
    }
    writeText(cr, at, text);
  }
}

void drawSystemTexts(cairo_t* cr, const PdfMapContent& content, const SceneLabels& placed,
                     PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  if (scene.printZ) drawZLabels(cr, content, progress);
  setFont(cr, kNameFamily, kNameFont * scene.scale);
  for (const PlacedText& name : placed.names) {
    progress.poll();
    writeText(cr, name.at, scene.name(name.item));
  }
  for (std::size_t i = 0; i < scene.size(); ++i)
    progress.advance();
}

}  // namespace

PdfDrawProgress::PdfDrawProgress(const ProgressFn& progress, std::uint64_t total)
    : progress_(progress), total_(total) {
  if (progress_) progress_(0, total_);
}

void PdfDrawProgress::advance() {
  if (++done_ % kPdfDrawProgressStep == 0 && progress_) progress_(done_, total_);
}

void PdfDrawProgress::poll() {
  if (++polls_ % kPdfDrawProgressStep == 0 && progress_) progress_(done_, total_);
}

PdfStarSymbols::PdfStarSymbols(const Scene& scene) {
  for (const SceneStarType& type : scene.types)
    symbols_.push_back(recordSymbol(type, scene.scale));
}

PdfStarSymbols::~PdfStarSymbols() {
  for (cairo_surface_t* symbol : symbols_)
    cairo_surface_destroy(symbol);
}

void drawPdfMapLayers(cairo_t* cr, const PdfMapContent& content, const PdfStarSymbols& symbols,
                      PdfDrawProgress& progress) {
  drawGrid(cr, content.scene, content.window);
  drawJumps(cr, content, progress);
  const SceneLabels placed = placePdfLabels(content);
  drawJumpLabels(cr, content, placed, progress);
  // A map shrunk so far that the route keeps its least width has stars as specks, a carpet of
  // them on a dense map: the route goes over them there, and under them elsewhere.
  const bool routeOver = content.route != nullptr && routeAtLeastWidth(cr);
  if (content.route != nullptr && !routeOver) paintRoute(cr, *content.route);
  drawStars(cr, content, symbols, progress);
  if (routeOver) paintRoute(cr, *content.route);
  drawSystemTexts(cr, content, placed, progress);
}

std::string pdfSourceDate() {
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

void cannotWritePdf(const OutputFile& out, cairo_status_t status) {
  throw Error(Error::Kind::kCannotWrite,
              fmt::format("cannot write PDF document ({})", cairo_status_to_string(status)),
              {out.path(), {}});
}

namespace {

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// cairo's step `act` on `cr` and its surface, on a thread of the stream's, each holding
// references of its own: an abandoned step releases them when it ends.
void unattended(PdfStream& stream, cairo_t* cr, void (*act)(cairo_t*)) {
  cairo_t* held = cairo_reference(cr);
  cairo_surface_t* surface = cairo_surface_reference(cairo_get_target(cr));
  stream.runStep([held, surface, act] {
    act(held);
    cairo_destroy(held);
    cairo_surface_destroy(surface);
  });
}

void finishDocument(cairo_t* cr) {
  cairo_surface_finish(cairo_get_target(cr));
}

}  // namespace

void writePdfDocument(OutputFile& out, const ProgressFn& progress, double width, double height,
                      const std::function<void(cairo_t*, const PdfPageTurn&)>& draw) {
  PdfStream stream(out, progress);
  const SurfacePtr surface = stream.createSurface(width, height);
  if (const cairo_status_t status = cairo_surface_status(surface.get()))
    cannotWritePdf(out, status);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                 pdfSourceDate().c_str());
  const ContextPtr cr(cairo_create(surface.get()));
  const PdfPageTurn showPage = [&stream](cairo_t* page) {
    unattended(stream, page, &cairo_show_page);
  };
  try {
    draw(cr.get(), showPage);
  } catch (...) {
    // An abandoned step may still be using the document: it is left alone.
    if (stream.abandoned()) throw;
    // Destroying the surface finishes the document, which would first look over everything
    // drawn on the page so far: a clear page is dropped at once.
    cairo_reset_clip(cr.get());
    cairo_identity_matrix(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr.get());
    // Even that takes cairo a moment under load; a cancel need not wait for it.
    try {
      unattended(stream, cr.get(), &finishDocument);
    } catch (...) {
      // What stopped the drawing is what the caller hears.
    }
    throw;
  }
  if (const cairo_status_t status = cairo_status(cr.get())) cannotWritePdf(out, status);
  // Finishing looks the last page over and writes the document; a write that failed on the way
  // shows here.
  unattended(stream, cr.get(), &finishDocument);
  stream.rethrowIfFailed();
  if (const cairo_status_t status = cairo_surface_status(surface.get()))
    cannotWritePdf(out, status);
}

}  // namespace corv
