/*
 * Carries exceptions across cairo's C code: write() stores one in failure_ and returns an error
 * status, and rethrowIfFailed() throws it again for the C++ caller.
 */
#include "render/cairo_output.h"

#include <cairo.h>

#include <string_view>

namespace corv {

cairo_status_t CairoOutput::write(void* closure, const unsigned char* data, unsigned int length) {
  auto* self = static_cast<CairoOutput*>(closure);
  if (self->failure_) return CAIRO_STATUS_WRITE_ERROR;
  try {
    self->out_.write(std::string_view(reinterpret_cast<const char*>(data), length));
    self->written_ += length;
    // Reports fall at the ends of chunks: with chunks of 40000 bytes, the first comes at 80000 and
    // the next at 160000.
    if (self->progress_ && self->written_ - self->reported_ >= kReportBytes) {
      self->reported_ = self->written_;
      self->progress_(self->written_, 0);
    }
  } catch (...) {
    // Nothing may unwind through cairo's C frames.
    self->failure_ = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

void CairoOutput::rethrowIfFailed() const {
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace corv
