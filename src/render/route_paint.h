// The route on a painted map or a PDF page, drawn as the map file's layer "route" draws it
// (routes/route_layer.h): the orange line through the stops with round joins and ends, then a
// ring around each end.
#pragma once

#include <vector>

#include "stars/star_system.h"

typedef struct _cairo cairo_t;

namespace corv {

// Draws the route through `points` (layout units) with `cr`, whose user space must be layout
// units; nothing for no point. Leaves cr's source, line width, cap and join as it found them.
void paintRoute(cairo_t* cr, const std::vector<Point>& points);

}  // namespace corv
