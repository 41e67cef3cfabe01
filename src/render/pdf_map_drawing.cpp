/*
 * Draws a map's layers back to front on a canvas in layout units. Star centres are gathered by
 * type first and written as one reusable form per type, which the ring passes then paint in
 * several colours and widths. Labels are placed once, and the result serves both the jump
 * distances, drawn under the stars, and the names, drawn last. With a window, the layers drawn
 * here except the route leave out what cannot reach into it, by tests that may keep too much.
 * Progress counts the items considered, drawn or not, so that the count agrees with a total worked
 * out beforehand.
 */
#include "render/pdf_map_drawing.h"

#include <algorithm>

#include "map/connections.h"
#include "map/labels/scene_labels.h"
#include "map/page_size.h"
#include "map/xml_text.h"
#include "render/factions/pdf_factions.h"
#include "render/paint_layers.h"
#include "render/picture_image.h"
#include "render/route_paint.h"
#include "render/star_sprites.h"
#include "routes/route_layer.h"

namespace corv {
namespace {

constexpr double kGridGrey = 100.0 / 255.0;
// Lines stroked as one path: few operators, and a path readers hold comfortably.
constexpr std::size_t kLinesPerPath = 1024;

// Whether the box from (left, top) to (right, bottom) may show in `window`; always without one.
bool reaches(const LayoutRect* window, double left, double top, double right, double bottom) {
  // Boxes that merely touch the window's edge count as reaching it, so a shape on the border
  // between two windows is drawn in both.
  return window == nullptr || (right >= window->left && left <= window->right &&
                               bottom >= window->top && top <= window->bottom);
}

// Whether a text starting at `at` (its baseline) and `width` wide may show in `window`.
bool textReaches(const LayoutRect* window, Point at, double width, double fontSize) {
  // The baseline is the reference, with y growing downwards: 1.2 font sizes above it and half a
  // size below leave room for tall letters and descenders, and a size at either side for a width
  // that is only estimated.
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
  // Lets callers flush without checking, after a full batch or after no line at all, and the reset
  // starts the next batch's count.
  if (pending == 0) return;
  canvas.stroke();
  pending = 0;
}

// A line from `from` to `to` along one axis, cut to the window's extent along it (with room for
// the butt ends), so a page's grid holds its own lines only.
void gridLine(PdfCanvas& canvas, const LayoutRect* window, Point from, Point to) {
  if (window != nullptr) {
    const double slack = kGridWidth;
    // An exact comparison works because the caller passes the same value for both ends. `from`
    // must be the upper or left end, since it is only moved forwards and `to` only backwards; the
    // caller has already left out lines that miss the window.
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
  // Both bounds are included, because cells need a line on either side: a `maxX` of 3 gives four
  // vertical lines, the last of them at `xMax`, where the horizontal lines end.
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
  // The last batch is rarely full, and without this its lines would stay in the path unstroked.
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
    // Counted before the window test, so a jump that is left out still moves the count towards the
    // total.
    progress.advance();
    // Tests the box around the line, not the line itself: a diagonal jump that passes a corner of
    // the window may be kept, but one that crosses the window is not lost.
    if (!reaches(content.window, std::min(a.x, b.x) - kJumpWidth, std::min(a.y, b.y) - kJumpWidth,
                 std::max(a.x, b.x) + kJumpWidth, std::max(a.y, b.y) + kJumpWidth)) {
      return;
    }
    canvas.moveTo(a);
    canvas.lineTo(b);
    // With 2500 jumps in reach the strokes hold 1024, 1024 and 452 lines, the last from the call
    // after the loop.
    if (++pending == kLinesPerPath) strokeLines(canvas, pending);
  });
  strokeLines(canvas, pending);
}

void writeText(PdfCanvas& canvas, Point at, std::string_view text) {
  canvas.text(at, displayText(text));
}

// The names and distance labels placed so that none covers another. A poster page places its
// own, wholly within the page, so that no name is cut by the page's edge; the one-page map keeps
// the names with no free place at their usual place, so that a reader finds every name.
SceneLabels placePdfLabels(const PdfMapContent& content) {
  const Scene& scene = content.scene;
  std::vector<std::uint32_t> systems;
  const double nameFont = kNameFont * scene.scale;
  forEachIndex(content.systems, scene.size(), [&](std::size_t i) {
    const Point drawn = scene.drawnPos(i);
    // The name has no place yet, so the box allows its whole width on both sides of the star. Too
    // wide a box costs a little placing work, while too narrow a one would lose names at the
    // window's edge.
    const double width = estimatedNameWidth(scene.name(i), nameFont);
    if (reaches(content.window, drawn.x - width - nameFont, drawn.y - 2 * nameFont,
                drawn.x + width + nameFont, drawn.y + 2 * nameFont)) {
      systems.push_back(static_cast<std::uint32_t>(i));
    }
  });
  std::vector<std::uint32_t> jumps;
  forEachIndex(content.jumps, scene.jumps().size(), [&](std::size_t j) {
    const SceneJump& jump = scene.jumps()[j];
    const Point a = scene.drawnPos(jump.from);
    const Point b = scene.drawnPos(jump.to);
    if (reaches(content.window, std::min(a.x, b.x) - nameFont, std::min(a.y, b.y) - nameFont,
                std::max(a.x, b.x) + nameFont, std::max(a.y, b.y) + nameFont)) {
      jumps.push_back(static_cast<std::uint32_t>(j));
    }
  });
  const MapFrame frame = mapFrameOf(scene);
  // The window itself bounds the labels of a page that has one; otherwise the whole map frame
  // does, and `withinArea` is then off, so the frame is no hard limit.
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
    // Marks the systems whose names found a place, in one pass before any name is added, so the
    // loop below gives each remaining system exactly one entry. These entries ignore collisions
    // and may cover other labels.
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

void drawJumpLabels(PdfCanvas& canvas, const PdfMapContent& content, const SceneLabels& placed,
                    PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  canvas.fillColour(1, 1, 1);
  canvas.beginTexts(PdfFontRole::kLabel, kJumpLabelFont * scene.scale);
  for (const PlacedText& label : placed.jumps) {
    progress.poll();
    writeText(canvas, label.at, std::to_string(scene.jumps()[label.item].distance));
  }
  canvas.endTexts();
  // Crowded labels may be missing from `placed`, so the second advance of each jump is made here
  // over the jumps considered, not in the loop above, which only polls.
  forEachIndex(content.jumps, scene.jumps().size(), [&](std::size_t) { progress.advance(); });
}

// The route as routes/route_layer.h draws it: the line on its casing, then a ring at each end.
// However small the map is drawn, the line stays kMinRoutePageLine points wide.
void drawRoute(PdfCanvas& canvas, const std::vector<Point>& points) {
  if (points.empty()) return;
  // Layout units per page point grow as the map shrinks, so each minimum below is a page size
  // turned into layout units. With 3 units to a point, a minimum of 1 point would be 3 units, and
  // would win over any nominal width below that.
  const double unit = canvas.unitsPerPoint();
  const double lineWidth = std::max(kRouteLineWidth, kMinRoutePageLine * unit);
  const double ringWidth = std::max(kRouteRingWidth, kMinRoutePageLine / 2 * unit);
  // The ring's least radius is three times the least line width and its least stroke half of it,
  // so the ring keeps an open middle at the smallest scale.
  const double ringRadius = std::max(kRouteRingRadius, kMinRoutePageLine * 3 * unit);
  const double margin = std::max(kRouteCasingMargin, kMinRoutePageLine * unit);
  // Strokes a path twice, first in the casing colour and then in the route's own. The path is
  // built anew for the second stroke, and the casing shows by half of `margin` on each side: a
  // width of 4 with a margin of 2 leaves 1 at either edge.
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
  // Keeps the round caps and joins set here from reaching the layers drawn after the route.
  canvas.save();
  canvas.roundCaps(true);
  canvas.roundJoins(true);
  // A route of one point has no line and gets a single ring; the second ring below is left out for
  // the same reason, as both ends would coincide.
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
  // Indexed like `scene.types`, with an empty list for a type that has no star in reach; the forms
  // and the jets rely on the same indices.
  std::vector<std::vector<Point>> centres(scene.types.size());
  forEachIndex(content.systems, scene.size(), [&](std::size_t i) {
    const Point group = scene.groupPos(i);
    for (const SceneStar& star : scene.stars(i)) {
      const SceneStarType& type = scene.types[star.type];
      // A star's offset within its group is given in multiples of its type's size: size 10, scale
      // 2 and a `dx` of 0.5 move it 10 units right of the group's position.
      const double shift = type.size * scene.scale;
      const Point centre{group.x + shift * star.dx, group.y + shift * star.dy};
      // The test covers the whole symbol, not its centre, so a star just outside the window still
      // shows the part that reaches in. The extra unit is a margin.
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
  // The widest ring of a type, halo or not, decides how far its form extends, because the same
  // form is painted for all its rings.
  std::vector<double> reach(centres.size(), 0.0);
  for (const PdfStarSymbols::Ring& ring : symbols.rings())
    reach[ring.type] = std::max(reach[ring.type], ring.radius);
  std::vector<std::string> names(centres.size());
  for (std::size_t type = 0; type < centres.size(); ++type) {
    if (centres[type].empty()) continue;
    // Starts from the first centre, which the check above guarantees, and not from zero, which
    // would stretch the box to the map's origin.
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
    // No colour or width is set inside the form: it takes those in force when it is painted, which
    // lets one list of dots serve rings of different sizes.
    canvas.stroke();
    // The bounds clip the form, so they must hold the widest stroke: centres at x 10 and 50 with a
    // radius of 4 give a box from 5 to 55.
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
  // With round caps a dot comes out as a disc as wide as the line, hence twice the radius below: a
  // radius of 3 needs a width of 6. The discs are opaque, so of one type's discs a later one
  // covers what it overlaps, and the order of `rings()` must be kept.
  canvas.roundCaps(true);
  for (const PdfStarSymbols::Ring& ring : symbols.rings()) {
    if (ring.halo != halo || forms[ring.type].empty()) continue;
    canvas.strokeColour(ring.r, ring.g, ring.b);
    canvas.lineWidth(2 * ring.radius);
    canvas.paintForm(forms[ring.type]);
  }
  // Back to butt caps, which the grid and jump lines drawn after the halo pass need to end exactly
  // at their end points.
  canvas.roundCaps(false);
}

// Fills one of the two jet sets, chosen by `second`, for the stars found in reach. Polygon points
// are offsets from the star's centre, already in layout units, and each polygon needs at least one
// point. A star's polygons share one path and one fill.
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
    // Takes a full font size per byte as the width, a deliberately ample estimate: three
    // characters count as three font sizes. The label's offset follows the scene's scale while its
    // font does not.
    if (!textReaches(content.window, at, kZLabelFont * static_cast<double>(text.size()),
                     kZLabelFont)) {
      return;
    }
    writeText(canvas, at, text);
  });
  canvas.endTexts();
}

void drawSystemTexts(PdfCanvas& canvas, const PdfMapContent& content, const SceneLabels& placed,
                     PdfDrawProgress& progress) {
  const Scene& scene = content.scene;
  canvas.fillColour(1, 1, 1);
  // Drawn after the fill colour is set, since the z labels set none of their own and take this
  // white.
  if (scene.printZ) drawZLabels(canvas, content, progress);
  canvas.beginTexts(PdfFontRole::kName, kNameFont * scene.scale);
  for (const PlacedText& name : placed.names) {
    progress.poll();
    writeText(canvas, name.at, scene.name(name.item));
  }
  canvas.endTexts();
  // Second advance of the systems, apart from the loop above because that one runs over the names
  // placed, which may be fewer than the systems considered.
  forEachIndex(content.systems, scene.size(), [&](std::size_t) { progress.advance(); });
}

}  // namespace

PdfDrawProgress::PdfDrawProgress(const ProgressFn& progress, std::uint64_t total)
    : progress_(progress), total_(total) {
  // Reports zero at once, so a function that throws to cancel can stop the work before anything is
  // drawn.
  if (progress_) progress_(0, total_);
}

void PdfDrawProgress::advance() {
  // The count rises even without a function to tell. Only multiples of the step are reported: a
  // total of 2500 is heard at 1024 and 2048, and the end itself is not announced.
  if (++done_ % kPdfDrawProgressStep == 0 && progress_) progress_(done_, total_);
}

void PdfDrawProgress::poll() {
  // Has its own counter, so that polling repeats the current count without moving it and uncounted
  // work cannot push it past the total.
  if (++polls_ % kPdfDrawProgressStep == 0 && progress_) progress_(done_, total_);
}

void drawPdfMapLayers(PdfCanvas& canvas, const PdfMapContent& content,
                      const PdfStarSymbols& symbols, PdfDrawProgress& progress) {
  // Comes before the layers because both ring passes and both jet passes use these centres, and
  // the forms must be complete before the first pass paints them.
  const std::vector<std::vector<Point>> centres = starCentres(content, progress);
  const std::vector<std::string> forms = dotForms(canvas, symbols, centres);
  canvas.roundCaps(false);
  const bool factions = content.factions != nullptr && !content.factions->empty();
  if (factions) drawPdfTerritories(canvas, *content.factions, content.window);
  // The halos go under the grid and the jump lines, which stay visible across them; the rings
  // within the black disc come later and cover those lines.
  drawRings(canvas, symbols, forms, true);
  drawGrid(canvas, content.scene, content.window);
  if (factions) drawPdfBorders(canvas, *content.factions, content.window);
  drawJumps(canvas, content, progress);
  // Names and distances are placed together so that they avoid each other, although the stars are
  // drawn between the two.
  const SceneLabels placed = placePdfLabels(content);
  drawJumpLabels(canvas, content, placed, progress);
  // A map shrunk so far that the route keeps its least width has stars as specks, a carpet of
  // them on a dense map: the route goes over them there, and under them elsewhere.
  const bool routeOver =
      content.route != nullptr && kMinRoutePageLine * canvas.unitsPerPoint() > kRouteLineWidth;
  if (content.route != nullptr && !routeOver) drawRoute(canvas, *content.route);
  // The inner discs are painted between the two jet sets, so they hide the first set where they
  // overlap while the second lies over them.
  drawJets(canvas, symbols, centres, false);
  drawRings(canvas, symbols, forms, false);
  drawJets(canvas, symbols, centres, true);
  if (routeOver) drawRoute(canvas, *content.route);
  // Last, so that neither the stars nor a route drawn over them covers a name.
  drawSystemTexts(canvas, content, placed, progress);
}

}  // namespace corv
