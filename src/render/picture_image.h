// Pictures painted into pixel images (cairo image surfaces).
#pragma once

#include <memory>

#include "render/svg_picture.h"

typedef struct _cairo_surface cairo_surface_t;

namespace corv {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const;
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The largest width or height of an image, cairo's own limit.
inline constexpr int kMaxImageSide = 32767;

// A new opaque image of `width` x `height` pixels, filled with black, with `picture` painted on
// it at `scale` from the top-left corner. Throws Error(kInvalidValue) when a side is below 1 or
// above kMaxImageSide or scale is not greater than zero, Error(kTooLarge) when the image cannot
// be allocated, and what SvgPicture::render throws.
//
// `progress`, when given, hears now and then how many drawing operations have reached the image
// (with a total of 0: it is not known beforehand). What it throws stops the painting at the next
// operation and is rethrown; the image is then dropped. The pixels are the same with or without it.
SurfacePtr renderToImage(const SvgPicture& picture, int width, int height, double scale,
                         const PictureProgressFn& progress = {});

}  // namespace corv
