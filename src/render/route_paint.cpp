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

void ring(cairo_t* cr, Point at, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, at.x, at.y, radius, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
}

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

bool near(Point p, const LayoutRect& box, double reach) {
  return p.x >= box.left - reach && p.x <= box.right + reach && p.y >= box.top - reach &&
         p.y <= box.bottom + reach;
}

}  // namespace

void paintRoute(cairo_t* cr, const std::vector<Point>& points) {
  if (points.empty()) return;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_source_rgb(cr, kRouteRed / 255.0, kRouteGreen / 255.0, kRouteBlue / 255.0);
  if (points.size() > 1) {
    cairo_set_line_width(cr, kRouteLineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
      cairo_line_to(cr, points[i].x, points[i].y);
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, kRouteRingWidth);
  ring(cr, points.front(), kRouteRingRadius);
  if (points.size() > 1) ring(cr, points.back(), kRouteRingRadius);
  cairo_restore(cr);
}

void paintRouteInView(cairo_t* cr, const std::vector<Point>& points, const ViewTransform& view,
                      ViewSize size, double minLineWidth) {
  if (points.empty() || size.empty() || !(view.scale > 0) || !std::isfinite(view.scale)) return;
  const double lineWidth = std::max(kRouteLineWidth * view.scale, minLineWidth);
  const double ringWidth = std::max(kRouteRingWidth * view.scale, minLineWidth / 2);
  const double ringRadius = std::max(kRouteRingRadius * view.scale, minLineWidth * 1.5);
  const LayoutRect shown{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
  // The round ends of a cut leg lie outside the view.
  const double margin = lineWidth / 2 + 2;
  const LayoutRect box{shown.left - margin, shown.top - margin, shown.right + margin,
                       shown.bottom + margin};
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_source_rgb(cr, kRouteRed / 255.0, kRouteGreen / 255.0, kRouteBlue / 255.0);
  cairo_set_line_width(cr, lineWidth);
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
  if (pathEnd) cairo_stroke(cr);
  cairo_set_line_width(cr, ringWidth);
  const double reach = ringRadius + ringWidth;
  const Point ends[2] = {view.toView(points.front()), view.toView(points.back())};
  for (std::size_t i = 0; i < (points.size() > 1 ? 2 : 1); ++i) {
    if (near(ends[i], shown, reach)) ring(cr, ends[i], ringRadius);
  }
  cairo_restore(cr);
}

}  // namespace corv
