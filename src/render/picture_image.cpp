/*
 * Paints an SVG picture into a new cairo image and hands that image to the caller. Size and scale
 * are checked before anything is allocated; one shared routine then blackens the target and
 * renders onto it, directly or through the surface paintWatched supplies when progress is wanted.
 * Owning pointers hold surface and context, so an exception from rendering frees both.
 */
#include "render/picture_image.h"

#include <cairo.h>
#include <fmt/format.h>

#include <cmath>
#include <exception>

#include "common/error.h"
#include "render/paint_watch.h"

namespace corv {

void SurfaceDeleter::operator()(cairo_surface_t* surface) const {
  cairo_surface_destroy(surface);
}

namespace {

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

void paint(const SvgPicture& picture, cairo_surface_t* target, double scale) {
  const ContextPtr cr(cairo_create(target));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  picture.render(cr.get(), scale);
}

}  // namespace

SurfacePtr renderToImage(const SvgPicture& picture, int width, int height, double scale,
                         const PictureProgressFn& progress) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
    throw Error(Error::Kind::kInvalidValue, "image size out of range", {picture.name(), {}},
                fmt::format("{}x{}", width, height));
  }
  // The negated comparison also refuses NaN; infinity gets past it and needs the second test.
  if (!(scale > 0) || !std::isfinite(scale)) {
    throw Error(Error::Kind::kInvalidValue, "picture scale must be greater than zero",
                {picture.name(), {}}, fmt::format("{}", scale));
  }
  SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  // cairo reports failure through a non-null error surface, so a null check would miss it.
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
    throw Error(Error::Kind::kTooLarge, "cannot allocate image", {picture.name(), {}},
                fmt::format("{}x{}", width, height));
  }
  if (progress) {
    paintWatched(image.get(), progress,
                 [&](cairo_surface_t* watched) { paint(picture, watched, scale); });
  } else {
    paint(picture, image.get(), scale);
  }
  cairo_surface_flush(image.get());
  return image;
}

}  // namespace corv
