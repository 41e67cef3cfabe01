// The route on a painted map or a PDF page, drawn as the map file's layer "route" draws it
// (routes/route_layer.h): the orange line through the stops with round joins and ends on its dark
// casing, then a ring around each end, cased the same way.
#pragma once

#include <vector>

#include "render/view_transform.h"
#include "stars/star_system.h"

typedef struct _cairo cairo_t;

namespace corv {

// The least width of the route's line on a page, in points, however small the map is drawn.
inline constexpr double kMinRoutePageLine = 2.0;

// Draws the route through `points` (layout units) with `cr`, whose user space must be layout
// units; nothing for no point. However small a layout unit is on the page, the line stays 2
// device units wide (points on a PDF page) and its casing shows 1 on either side. Leaves cr's
// source, line width, cap and join as it found them.
void paintRoute(cairo_t* cr, const std::vector<Point>& points);

// Whether `cr` (user space in layout units) shows them so small that paintRoute() draws the route
// at its least width rather than at its own.
bool routeAtLeastWidth(cairo_t* cr);

// Draws the route through `points` (layout units) as `view` shows it in a view of `size`, with
// cr's user space in view pixels. Each leg is cut to the view, with room for the line's width,
// before it reaches cairo, and an end's ring is drawn only when it can touch the view: at any
// zoom cairo sees only coordinates near the view. The line is at least `minLineWidth` pixels
// wide, the rings at least half that wide and three times that across, so that a route stays in
// sight at the smallest scales, and the casing shows at least `minLineWidth` / 2 on either side
// of them; at 0 it is drawn as paintRoute draws it. The legs meet in round
// joins, as in paintRoute. Leaves cr's state as it found it.
void paintRouteInView(cairo_t* cr, const std::vector<Point>& points, const ViewTransform& view,
                      ViewSize size, double minLineWidth = 0.0);

}  // namespace corv
