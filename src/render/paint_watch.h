// Painting that can be followed and stopped from outside, for pictures that take long.
#pragma once

#include <functional>

#include "render/svg_picture.h"

typedef struct _cairo_surface cairo_surface_t;

namespace corv {

// Calls paint(surface), where drawing on `surface` draws on `target` as it is, and tells
// `progress` now and then how many drawing operations have reached `target` (with a total of 0:
// it is not known beforehand). librsvg cannot be asked to stop, but it gives up at the first
// operation on a finished surface: what `progress` throws finishes that surface, and is
// rethrown once paint returns or throws Error. What `target` shows of a stopped painting is
// unfinished and not to be used.
void paintWatched(cairo_surface_t* target, const PictureProgressFn& progress,
                  const std::function<void(cairo_surface_t* surface)>& paint);

}  // namespace corv
