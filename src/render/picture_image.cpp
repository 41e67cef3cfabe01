#include "render/picture_image.h"

#include <cairo.h>
#include <fmt/format.h>

#include <cmath>
#include <exception>

#include "common/error.h"

namespace corv {

void SurfaceDeleter::operator()(cairo_surface_t* surface) const {
  cairo_surface_destroy(surface);
}

namespace {

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// Often enough to stop within milliseconds, rarely enough to cost nothing.
constexpr std::uint64_t kOperationsPerReport = 16;

// Watches the drawing operations that reach an image through a cairo observer surface. librsvg
// cannot be asked to stop, but it gives up at the first operation on a finished surface: so when
// the progress function throws, the observer is finished and the exception kept for later.
// (cairo 1.16 never frees the observer's callback records: 160 bytes per watched paint.)
class PaintWatch {
 public:
  PaintWatch(cairo_surface_t* image, const PictureProgressFn& progress)
      : observer_(cairo_surface_create_observer(image, CAIRO_SURFACE_OBSERVER_NORMAL)),
        progress_(progress) {
    cairo_surface_t* o = observer_.get();
    cairo_surface_observer_add_paint_callback(o, &PaintWatch::onOperation, this);
    cairo_surface_observer_add_mask_callback(o, &PaintWatch::onOperation, this);
    cairo_surface_observer_add_fill_callback(o, &PaintWatch::onOperation, this);
    cairo_surface_observer_add_stroke_callback(o, &PaintWatch::onOperation, this);
    cairo_surface_observer_add_glyphs_callback(o, &PaintWatch::onOperation, this);
  }

  cairo_surface_t* surface() const { return observer_.get(); }

  void rethrowIfStopped() const {
    if (stopped_) std::rethrow_exception(stopped_);
  }

 private:
  static void onOperation(cairo_surface_t* observer, cairo_surface_t*, void* data) {
    auto& watch = *static_cast<PaintWatch*>(data);
    if (watch.stopped_ || ++watch.operations_ % kOperationsPerReport != 0) return;
    try {
      watch.progress_(watch.operations_, 0);
    } catch (...) {
      watch.stopped_ = std::current_exception();
      cairo_surface_finish(observer);
    }
  }

  SurfacePtr observer_;
  const PictureProgressFn& progress_;
  std::uint64_t operations_ = 0;
  std::exception_ptr stopped_;
};

void paint(const SvgPicture& picture, cairo_surface_t* target, double scale) {
  const ContextPtr cr(cairo_create(target));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  picture.render(cr.get(), scale);
}

void paintWatched(const SvgPicture& picture, cairo_surface_t* image, double scale,
                  const PictureProgressFn& progress) {
  const PaintWatch watch(image, progress);
  try {
    paint(picture, watch.surface(), scale);
  } catch (const Error&) {
    watch.rethrowIfStopped();
    throw;
  }
  watch.rethrowIfStopped();
}

}  // namespace

SurfacePtr renderToImage(const SvgPicture& picture, int width, int height, double scale,
                         const PictureProgressFn& progress) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
    throw Error(Error::Kind::kInvalidValue, "image size out of range", {picture.name(), {}},
                fmt::format("{}x{}", width, height));
  }
  if (!(scale > 0) || !std::isfinite(scale)) {
    throw Error(Error::Kind::kInvalidValue, "picture scale must be greater than zero",
                {picture.name(), {}}, fmt::format("{}", scale));
  }
  SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
    throw Error(Error::Kind::kTooLarge, "cannot allocate image", {picture.name(), {}},
                fmt::format("{}x{}", width, height));
  }
  if (progress) {
    paintWatched(picture, image.get(), scale, progress);
  } else {
    paint(picture, image.get(), scale);
  }
  cairo_surface_flush(image.get());
  return image;
}

}  // namespace corv
