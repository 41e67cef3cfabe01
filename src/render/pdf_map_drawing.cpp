#include "render/pdf_map_drawing.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <numbers>

#include "map/connections.h"
#include "map/page_size.h"
#include "map/xml_text.h"
#include "render/paint_layers.h"
#include "render/pdf/pdf_file.h"
#include "render/picture_image.h"
#include "render/route_paint.h"
#include "render/star_disc.h"
#include "render/star_sprites.h"
#include "routes/route_layer.h"

namespace corv {
namespace {

constexpr double kGridGrey = 100.0 / 255.0;
// Lines stroked as one path: few operators, and a path readers hold comfortably.
constexpr std::size_t kLinesPerPath = 1024;

// The rings' outer radii over the type's size, from the halo's edge inwards: a few for the faint
// halo, more within the black disc where the colour changes fast.
constexpr double kBlackDisc = 55.0;
constexpr double kRingRadii[] = {100, 85, 70, 55, 47, 39, 31, 23, 15, 8};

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

// Calls `each` with every index of `subset`, or with 0 to `count` - 1 without one.
template <typename Each>
void forEachIndex(const std::vector<std::uint32_t>* subset, std::size_t count, Each each) {
  if (subset == nullptr) {
    for (std::size_t i = 0; i < count; ++i)
      each(i);
  } else {
    for (const std::uint32_t i : *subset)
      each(std::size_t{i});
  }
}

void strokeLines(PdfCanvas& canvas, std::size_t& pending) {
  if (pending == 0) return;
  canvas.stroke();
  pending = 0;
}

// A line from `from` to `to` along one axis, cut to the window's extent along it (with room for
// the butt ends), so a page's grid holds its own lines only.
void gridLine(PdfCanvas& canvas, const LayoutRect* window, Point from, Point to) {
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
  canvas.moveTo(from);
  canvas.lineTo(to);
}

void drawGrid(PdfCanvas& canvas, const Scene& scene, const LayoutRect* window) {
  const double xMax = static_cast<double>(scene.maxX) * kCellSize + kGridMargin;
  const double yMax = static_cast<double>(scene.maxY) * kCellSize + kGridMargin;
  canvas.strokeColour(kGridGrey, kGridGrey, kGridGrey);
  canvas.lineWidth(kGridWidth);
  std::size_t pending = 0;
  for (std::int64_t i = 0; i <= scene.maxX; ++i) {
    const double x = static_cast<double>(i) * kCellSize + kGridMargin;
    if (!reaches(window, x - kGridWidth, kGridMargin, x + kGridWidth, yMax)) continue;
    gridLine(canvas, window, {x, kGridMargin}, {x, yMax});
    if (++pending == kLinesPerPath) strokeLines(canvas, pending);
  }
  for (std::int64_t i = 0; i <= scene.maxY; ++i) {
    const double y = static_cast<double>(i) * kCellSize + kGridMargin;
    if (!reaches(window, kGridMargin, y - kGridWidth, xMax, y + kGridWidth)) continue;
    gridLine(canvas, window, {kGridMargin, y}, {xMax, y});
    if (++pending == kLinesPerPath) strokeLines(canvas, pending);
  }
  strokeLines(canvas, pending);
}

void drawJumps(PdfCanvas& canvas, const PdfMapContent& content, PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  canvas.strokeColour(1, 1, 1);
  canvas.lineWidth(kJumpWidth);
  std::size_t pending = 0;
  forEachIndex(content.jumps, scene.jumps().size(), [&](std::size_t j) {
    const SceneJump& jump = scene.jumps()[j];
    const Point a = scene.drawnPos(jump.from);
    const Point b = scene.drawnPos(jump.to);
    progress.advance();
    if (!reaches(content.window, std::min(a.x, b.x) - kJumpWidth, std::min(a.y, b.y) - kJumpWidth,
                 std::max(a.x, b.x) + kJumpWidth, std::max(a.y, b.y) + kJumpWidth)) {
      return;
    }
    canvas.moveTo(a);
    canvas.lineTo(b);
    if (++pending == kLinesPerPath) strokeLines(canvas, pending);
  });
  strokeLines(canvas, pending);
}

void writeText(PdfCanvas& canvas, Point at, std::string_view text) {
  canvas.text(at, displayText(text));
}

void drawJumpLabels(PdfCanvas& canvas, const PdfMapContent& content, PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  const double font = kJumpLabelFont * scene.scale;
  canvas.fillColour(1, 1, 1);
  canvas.beginTexts(PdfFontRole::kLabel, font);
  forEachIndex(content.jumps, scene.jumps().size(), [&](std::size_t j) {
    const SceneJump& jump = scene.jumps()[j];
    const Connection line{scene.drawnPos(jump.from), scene.drawnPos(jump.to), jump.distance};
    const Point at = labelPosition(line);
    const std::string text = std::to_string(jump.distance);
    progress.advance();
    if (!textReaches(content.window, at, font * static_cast<double>(text.size()), font)) return;
    writeText(canvas, at, text);
  });
  canvas.endTexts();
}

// The route as routes/route_layer.h draws it: the line on its casing, then a ring at each end.
// However small the map is drawn, the line stays kMinRoutePageLine points wide.
void drawRoute(PdfCanvas& canvas, const std::vector<Point>& points) {
  if (points.empty()) return;
  const double unit = canvas.unitsPerPoint();
  const double lineWidth = std::max(kRouteLineWidth, kMinRoutePageLine * unit);
  const double ringWidth = std::max(kRouteRingWidth, kMinRoutePageLine / 2 * unit);
  const double ringRadius = std::max(kRouteRingRadius, kMinRoutePageLine * 3 * unit);
  const double margin = std::max(kRouteCasingMargin, kMinRoutePageLine * unit);
  const auto cased = [&](const auto& path, double width) {
    canvas.strokeColour(kRouteCasingRed / 255.0, kRouteCasingGreen / 255.0,
                        kRouteCasingBlue / 255.0);
    canvas.lineWidth(width + margin);
    path();
    canvas.stroke();
    canvas.strokeColour(kRouteRed / 255.0, kRouteGreen / 255.0, kRouteBlue / 255.0);
    canvas.lineWidth(width);
    path();
    canvas.stroke();
  };
  canvas.save();
  canvas.roundCaps(true);
  canvas.roundJoins(true);
  if (points.size() > 1) {
    cased(
        [&] {
          canvas.moveTo(points.front());
          for (std::size_t i = 1; i < points.size(); ++i)
            canvas.lineTo(points[i]);
        },
        lineWidth);
  }
  cased([&] { canvas.circle(points.front(), ringRadius); }, ringWidth);
  if (points.size() > 1) cased([&] { canvas.circle(points.back(), ringRadius); }, ringWidth);
  canvas.restore();
}

// The centres of the stars that may show, by type.
std::vector<std::vector<Point>> starCentres(const PdfMapContent& content,
                                            PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  std::vector<std::vector<Point>> centres(scene.types.size());
  forEachIndex(content.systems, scene.size(), [&](std::size_t i) {
    const Point group = scene.groupPos(i);
    for (const SceneStar& star : scene.stars(i)) {
      const SceneStarType& type = scene.types[star.type];
      const double shift = type.size * scene.scale;
      const Point centre{group.x + shift * star.dx, group.y + shift * star.dy};
      const double reach = symbolReach(type) * scene.scale + 1;
      if (reaches(content.window, centre.x - reach, centre.y - reach, centre.x + reach,
                  centre.y + reach)) {
        centres[star.type].push_back(centre);
      }
    }
    progress.advance();
  });
  return centres;
}

// Each type's stars as one form of dots, named by type; no name for a type without stars.
std::vector<std::string> dotForms(PdfCanvas& canvas, const PdfStarSymbols& symbols,
                                  const std::vector<std::vector<Point>>& centres) {
  std::vector<double> reach(centres.size(), 0.0);
  for (const PdfStarSymbols::Ring& ring : symbols.rings())
    reach[ring.type] = std::max(reach[ring.type], ring.radius);
  std::vector<std::string> names(centres.size());
  for (std::size_t type = 0; type < centres.size(); ++type) {
    if (centres[type].empty()) continue;
    LayoutRect bounds{centres[type][0].x, centres[type][0].y, centres[type][0].x,
                      centres[type][0].y};
    canvas.beginForm();
    for (const Point& centre : centres[type]) {
      canvas.dot(centre);
      bounds.left = std::min(bounds.left, centre.x);
      bounds.right = std::max(bounds.right, centre.x);
      bounds.top = std::min(bounds.top, centre.y);
      bounds.bottom = std::max(bounds.bottom, centre.y);
    }
    canvas.stroke();
    const double room = reach[type] + 1;
    names[type] = canvas.endForm(
        {bounds.left - room, bounds.top - room, bounds.right + room, bounds.bottom + room});
  }
  return names;
}

// The rings beyond the black disc (`halo`) or within it: each type's dots stroked as wide as
// the ring.
void drawRings(PdfCanvas& canvas, const PdfStarSymbols& symbols,
               const std::vector<std::string>& forms, bool halo) {
  canvas.roundCaps(true);
  for (const PdfStarSymbols::Ring& ring : symbols.rings()) {
    if (ring.halo != halo || forms[ring.type].empty()) continue;
    canvas.strokeColour(ring.r, ring.g, ring.b);
    canvas.lineWidth(2 * ring.radius);
    canvas.paintForm(forms[ring.type]);
  }
  canvas.roundCaps(false);
}

void drawJets(PdfCanvas& canvas, const PdfStarSymbols& symbols,
              const std::vector<std::vector<Point>>& centres, bool second) {
  canvas.fillColour(1, 1, 1);
  for (std::size_t type = 0; type < centres.size(); ++type) {
    const auto& jet = symbols.jet(static_cast<std::uint8_t>(type), second);
    if (jet.empty()) continue;
    for (const Point& centre : centres[type]) {
      for (const std::vector<Point>& polygon : jet) {
        canvas.moveTo({centre.x + polygon[0].x, centre.y + polygon[0].y});
        for (std::size_t i = 1; i < polygon.size(); ++i)
          canvas.lineTo({centre.x + polygon[i].x, centre.y + polygon[i].y});
        canvas.closePath();
      }
      canvas.fill();
    }
  }
}

void drawZLabels(PdfCanvas& canvas, const PdfMapContent& content, PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  canvas.beginTexts(PdfFontRole::kLabel, kZLabelFont);
  forEachIndex(content.systems, scene.size(), [&](std::size_t i) {
    progress.poll();
    const Point group = scene.groupPos(i);
    const Point at{group.x + kZLabelOffset.x * scene.scale,
                   group.y + kZLabelOffset.y * scene.scale};
    const std::string text = zLabelText(scene.cell(i).z);
    if (!textReaches(content.window, at, kZLabelFont * static_cast<double>(text.size()),
                     kZLabelFont)) {
      return;
    }
    writeText(canvas, at, text);
  });
  canvas.endTexts();
}

void drawSystemTexts(PdfCanvas& canvas, const PdfMapContent& content, PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  canvas.fillColour(1, 1, 1);
  if (scene.printZ) drawZLabels(canvas, content, progress);
  const double font = kNameFont * scene.scale;
  canvas.beginTexts(PdfFontRole::kName, font);
  const double offset = kNameOffset * scene.scale;
  forEachIndex(content.systems, scene.size(), [&](std::size_t i) {
    const Point drawn = scene.drawnPos(i);
    const Point at{drawn.x + offset, drawn.y - offset};
    progress.advance();
    if (content.window != nullptr &&
        !textReaches(content.window, at, estimatedNameWidth(scene.name(i), font), font)) {
      return;
    }
    writeText(canvas, at, scene.name(i));
  });
  canvas.endTexts();
}

// The jet's outline as cairo makes it, flattened to polygons in layout units.
std::vector<std::vector<Point>> jetPolygons(double scale, bool second) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  cairo_set_tolerance(cr, 0.01);
  starJetPath(cr, second);
  cairo_identity_matrix(cr);
  cairo_path_t* path = cairo_copy_path_flat(cr);
  std::vector<std::vector<Point>> polygons;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t& data = path->data[i];
    if (data.header.type == CAIRO_PATH_MOVE_TO) polygons.emplace_back();
    if ((data.header.type == CAIRO_PATH_MOVE_TO || data.header.type == CAIRO_PATH_LINE_TO) &&
        !polygons.empty()) {
      polygons.back().push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
    }
  }
  cairo_path_destroy(path);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  std::erase_if(polygons, [](const std::vector<Point>& p) { return p.size() < 3; });
  return polygons;
}

// The disc's colour at `offset` (0 at the centre to 1 at the halo's edge), between its stops.
DiscStop colourAt(const std::vector<DiscStop>& stops, double offset) {
  if (offset <= stops.front().offset) return stops.front();
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (offset > stops[i].offset) continue;
    const DiscStop& a = stops[i - 1];
    const DiscStop& b = stops[i];
    const double t = (offset - a.offset) / std::max(b.offset - a.offset, 1e-9);
    return {offset, a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b)};
  }
  return stops.back();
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
  for (std::size_t t = 0; t < scene.types.size(); ++t) {
    const SceneStarType& type = scene.types[t];
    const std::vector<DiscStop> stops = starDiscStops(type);
    const std::size_t count = std::size(kRingRadii);
    double brightest = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      const double inner = i + 1 < count ? kRingRadii[i + 1] : 0.0;
      const DiscStop colour = colourAt(stops, (kRingRadii[i] + inner) / 2 / 100.0);
      // A ring never goes before one outside it of its own star, which would cover it.
      brightest = std::max(brightest, 0.3 * colour.r + 0.59 * colour.g + 0.11 * colour.b);
      rings_.push_back({static_cast<std::uint8_t>(t), kRingRadii[i] * type.size * scene.scale,
                        colour.r, colour.g, colour.b, kRingRadii[i] > kBlackDisc, brightest});
    }
    jets_.emplace_back();
    if (type.jets) {
      jets_.back()[0] = jetPolygons(scene.scale, false);
      jets_.back()[1] = jetPolygons(scene.scale, true);
    }
  }
  std::stable_sort(rings_.begin(), rings_.end(),
                   [](const Ring& a, const Ring& b) { return a.brightness < b.brightness; });
}

void drawPdfMapLayers(PdfCanvas& canvas, const PdfMapContent& content,
                      const PdfStarSymbols& symbols, PdfDrawProgress& progress) {
  const std::vector<std::vector<Point>> centres = starCentres(content, progress);
  const std::vector<std::string> forms = dotForms(canvas, symbols, centres);
  canvas.roundCaps(false);
  drawRings(canvas, symbols, forms, true);
  drawGrid(canvas, content.scene, content.window);
  drawJumps(canvas, content, progress);
  drawJumpLabels(canvas, content, progress);
  // A map shrunk so far that the route keeps its least width has stars as specks, a carpet of
  // them on a dense map: the route goes over them there, and under them elsewhere.
  const bool routeOver =
      content.route != nullptr && kMinRoutePageLine * canvas.unitsPerPoint() > kRouteLineWidth;
  if (content.route != nullptr && !routeOver) drawRoute(canvas, *content.route);
  drawJets(canvas, symbols, centres, false);
  drawRings(canvas, symbols, forms, false);
  drawJets(canvas, symbols, centres, true);
  if (routeOver) drawRoute(canvas, *content.route);
  drawSystemTexts(canvas, content, progress);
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
  if (std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &utc) == 0) return {};
  return text;
}

void writePdfDocument(OutputFile& out, const ProgressFn& progress, double width, double height,
                      const std::function<void(PdfCanvas&, const PdfPageTurn&)>& draw) {
  PdfFile file(out, progress);
  PdfFonts fonts(out.path());
  PdfCanvas canvas(fonts);
  const int pagesId = file.reserve();
  const int fontIds[] = {file.reserve(), file.reserve(), file.reserve()};
  const PdfFontRole roles[] = {PdfFontRole::kName, PdfFontRole::kLabel, PdfFontRole::kBoldLabel};
  std::string fontResources;
  for (int i = 0; i < 3; ++i)
    fontResources += fmt::format("{} {} 0 R ", pdfFontResource(roles[i]), fontIds[i]);
  std::vector<int> pages;
  const auto writePage = [&](const std::string& content,
                             const std::vector<PdfCanvas::Form>& forms) {
    std::string formResources;
    for (const PdfCanvas::Form& form : forms) {
      const int id = file.reserve();
      const LayoutRect& b = form.bounds;
      file.stream(
          id,
          fmt::format("/Type /XObject /Subtype /Form /BBox [{} {} {} {}]", pdfNumber(b.left),
                      pdfNumber(b.top), pdfNumber(b.right), pdfNumber(b.bottom)),
          form.content);
      formResources += fmt::format("{} {} 0 R ", form.name, id);
    }
    const int contents = file.reserve();
    file.stream(contents, "", content);
    pages.push_back(file.reserve());
    file.object(pages.back(),
                fmt::format("<< /Type /Page /Parent {} 0 R /MediaBox [0 0 {} {}] "
                            "/Resources << /Font << {}>> /XObject << {}>> >> /Contents {} 0 R >>",
                            pagesId, pdfNumber(width), pdfNumber(height), fontResources,
                            formResources, contents));
  };
  const PdfPageTurn turnPage = [&](PdfCanvas& drawn) {
    const std::vector<PdfCanvas::Form> forms = drawn.takeForms();
    writePage(drawn.takeContent(), forms);
    drawn.beginPage(height);
  };
  canvas.beginPage(height);
  draw(canvas, turnPage);
  std::vector<PdfCanvas::Form> forms = canvas.takeForms();
  const std::string last = canvas.takeContent();
  // A page turned last leaves only the next page's start.
  if (last.find('\n') + 1 < last.size() || !forms.empty()) writePage(last, forms);
  for (int i = 0; i < 3; ++i)
    fonts[roles[i]].write(file, fontIds[i]);
  std::string kids;
  for (const int page : pages)
    kids += fmt::format("{} 0 R ", page);
  file.object(pagesId, fmt::format("<< /Type /Pages /Kids [{}] /Count {} >>", kids, pages.size()));
  const int catalog = file.reserve();
  file.object(catalog, fmt::format("<< /Type /Catalog /Pages {} 0 R >>", pagesId));
  const std::string date = pdfSourceDate();
  int info = 0;
  if (!date.empty()) {
    info = file.reserve();
    file.object(info, fmt::format("<< /Producer (Corvantis) /CreationDate ({}) >>", date));
  }
  file.finish(catalog, info);
}

}  // namespace corv
