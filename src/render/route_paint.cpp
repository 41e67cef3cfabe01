#include "render/route_paint.h"

#include <cairo.h>

#include <numbers>

#include "routes/route_layer.h"

namespace corv {
namespace {

void ring(cairo_t* cr, Point at) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, at.x, at.y, kRouteRingRadius, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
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
  ring(cr, points.front());
  if (points.size() > 1) ring(cr, points.back());
  cairo_restore(cr);
}

}  // namespace corv
