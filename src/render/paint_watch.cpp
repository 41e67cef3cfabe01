#include "render/paint_watch.h"

#include <cairo.h>

#include <cstdint>
#include <exception>

#include "common/error.h"
#include "render/picture_image.h"

namespace corv {
namespace {

// Often enough to stop within milliseconds, rarely enough to cost nothing.
constexpr std::uint64_t kOperationsPerReport = 16;

// Watches the drawing operations that reach a surface through a cairo observer surface. librsvg
// cannot be asked to stop, but it gives up at the first operation on a finished surface: so when
// the progress function throws, the observer is finished and the exception kept for later.
// (cairo 1.16 never frees the observer's callback records: 160 bytes per watched paint.)
class PaintWatch {
 public:
  PaintWatch(cairo_surface_t* target, const PictureProgressFn& progress)
      : observer_(cairo_surface_create_observer(target, CAIRO_SURFACE_OBSERVER_NORMAL)),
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

}  // namespace

void paintWatched(cairo_surface_t* target, const PictureProgressFn& progress,
                  const std::function<void(cairo_surface_t* surface)>& paint) {
  const PaintWatch watch(target, progress);
  try {
    paint(watch.surface());
  } catch (const Error&) {
    watch.rethrowIfStopped();
    throw;
  }
  watch.rethrowIfStopped();
}

}  // namespace corv
