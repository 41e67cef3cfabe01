#include "render/route_paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "routes/route_layer.h"

namespace corv {
namespace {

// The narrowest route line on a page, in its device units (points for a PDF): 0.7 mm.

// The part of the segment a-b inside `box` (Liang-Barsky), if any.
std::optional<std::pair<Point, Point>> clipped(Point a, Point b, const LayoutRect& box) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  double enter = 0.0;
  double leave = 1.0;
  // Each edge as p * t <= q for the points a + t (b - a) inside it.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return std::nullopt;  // parallel to the edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  if (enter > leave) return std::nullopt;
  return std::make_pair(Point{a.x + enter * dx, a.y + enter * dy},
                        Point{a.x + leave * dx, a.y + leave * dy});
}

double layoutUnitsPerDeviceUnit(cairo_t* cr) {
  double dx = 1.0, dy = 0.0;
  cairo_user_to_device_distance(cr, &dx, &dy);
  const double device = std::hypot(dx, dy);
  return device > 0 ? 1.0 / device : 1.0;
}

void setCasing(cairo_t* cr) {
  cairo_set_source_rgb(cr, kRouteCasingRed / 255.0, kRouteCasingGreen / 255.0,
                       kRouteCasingBlue / 255.0);
}

void setLine(cairo_t* cr) {
  cairo_set_source_rgb(cr, kRouteRed / 255.0, kRouteGreen / 255.0, kRouteBlue / 255.0);
}

// Strokes the current path twice: the dark casing `casing` wide, then the bright line `width`
// wide on it; clears the path.
void strokeCased(cairo_t* cr, double width, double casing) {
  setCasing(cr);
  cairo_set_line_width(cr, casing);
  cairo_stroke_preserve(cr);
  setLine(cr);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void casedRing(cairo_t* cr, Point at, double radius, double width, double casing) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, at.x, at.y, radius, 0, 2 * std::numbers::pi);
  strokeCased(cr, width, casing);
}

bool near(Point p, const LayoutRect& box, double reach) {
  return p.x >= box.left - reach && p.x <= box.right + reach && p.y >= box.top - reach &&
         p.y <= box.bottom + reach;
}

}  // namespace

void paintRoute(cairo_t* cr, const std::vector<Point>& points) {
  if (points.empty()) return;
  // A whole sector on one page makes layout units tiny: the sizes keep a minimum on the page
  // (in its device units, points for a PDF).
  const double deviceUnit = layoutUnitsPerDeviceUnit(cr);
  const double lineWidth = std::max(kRouteLineWidth, kMinRoutePageLine * deviceUnit);
  const double ringWidth = std::max(kRouteRingWidth, kMinRoutePageLine / 2 * deviceUnit);
  const double ringRadius = std::max(kRouteRingRadius, kMinRoutePageLine * 3 * deviceUnit);
  const double margin = std::max(kRouteCasingMargin, kMinRoutePageLine * deviceUnit);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (points.size() > 1) {
    cairo_move_to(cr, points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
      cairo_line_to(cr, points[i].x, points[i].y);
    strokeCased(cr, lineWidth, lineWidth + margin);
  }
  casedRing(cr, points.front(), ringRadius, ringWidth, ringWidth + margin);
  if (points.size() > 1) casedRing(cr, points.back(), ringRadius, ringWidth, ringWidth + margin);
  cairo_restore(cr);
}

bool routeAtLeastWidth(cairo_t* cr) {
  return kMinRoutePageLine * layoutUnitsPerDeviceUnit(cr) > kRouteLineWidth;
}

void paintRouteInView(cairo_t* cr, const std::vector<Point>& points, const ViewTransform& view,
                      ViewSize size, double minLineWidth) {
  if (points.empty() || size.empty() || !(view.scale > 0) || !std::isfinite(view.scale)) return;
  const double lineWidth = std::max(kRouteLineWidth * view.scale, minLineWidth);
  const double ringWidth = std::max(kRouteRingWidth * view.scale, minLineWidth / 2);
  const double ringRadius = std::max(kRouteRingRadius * view.scale, minLineWidth * 1.5);
  // The casing shows at least two pixels on either side of a 3-pixel line when zoomed out.
  const double margin = std::max(kRouteCasingMargin * view.scale, minLineWidth * 4 / 3);
  const double lineCasing = lineWidth + margin;
  const double ringCasing = ringWidth + margin;
  const LayoutRect shown{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
  // The round ends of a cut leg lie outside the view.
  const double room = lineCasing / 2 + 2;
  const LayoutRect box{shown.left - room, shown.top - room, shown.right + room,
                       shown.bottom + room};
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Legs that follow on inside the view make one path, so that they meet in round joins.
  std::optional<Point> pathEnd;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto leg = clipped(view.toView(points[i - 1]), view.toView(points[i]), box);
    if (!leg) continue;
    if (!pathEnd || pathEnd->x != leg->first.x || pathEnd->y != leg->first.y)
      cairo_move_to(cr, leg->first.x, leg->first.y);
    cairo_line_to(cr, leg->second.x, leg->second.y);
    pathEnd = leg->second;
  }
  if (pathEnd) strokeCased(cr, lineWidth, lineCasing);
  const double reach = ringRadius + ringCasing;
  const Point ends[2] = {view.toView(points.front()), view.toView(points.back())};
  for (std::size_t i = 0; i < (points.size() > 1 ? 2 : 1); ++i) {
    if (near(ends[i], shown, reach)) casedRing(cr, ends[i], ringRadius, ringWidth, ringCasing);
  }
  cairo_restore(cr);
}

}  // namespace corv
