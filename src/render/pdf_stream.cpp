#include "render/pdf_stream.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include "render/cairo_output.h"

namespace corv {

// Shared by the stream, its surface and a step's thread, whichever ends last.
struct PdfStream::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  OutputFile* out;             // null once a step was abandoned
  const ProgressFn* progress;  // likewise
  bool inStep = false;         // a step runs, and the caller waits for it
  bool stepDone = false;
  bool reportWaiting = false;  // a step's write waits for the caller to hear the bytes
  std::uint64_t written = 0;
  std::uint64_t reported = 0;
  std::exception_ptr failure;

  Shared(OutputFile& file, const ProgressFn& heard) : out(&file), progress(&heard) {}

  bool hearsProgress() const { return progress != nullptr && static_cast<bool>(*progress); }

  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);
  // The surface's hold on it, released when the surface goes.
  static void release(void* held) { delete static_cast<std::shared_ptr<Shared>*>(held); }
};

cairo_status_t PdfStream::Shared::write(void* closure, const unsigned char* data,
                                        unsigned int length) {
  auto& s = *static_cast<Shared*>(closure);
  std::unique_lock lock(s.mutex);
  if (s.out == nullptr || s.failure) return CAIRO_STATUS_WRITE_ERROR;
  try {
    s.out->write(std::string_view(reinterpret_cast<const char*>(data), length));
  } catch (...) {
    // Nothing may unwind through cairo's C frames.
    s.failure = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  s.written += length;
  if (!s.hearsProgress() || s.written - s.reported < CairoOutput::kReportBytes) {
    return CAIRO_STATUS_SUCCESS;
  }
  s.reported = s.written;
  if (s.inStep) {
    // The caller hears it on its own thread; the step waits for its answer.
    s.reportWaiting = true;
    s.changed.notify_all();
    s.changed.wait(lock, [&s] { return !s.reportWaiting || s.out == nullptr; });
    return s.out == nullptr ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
  }
  // Written while the caller draws, on its own thread.
  const std::uint64_t written = s.written;
  const ProgressFn& progress = *s.progress;
  lock.unlock();
  try {
    progress(written, 0);
  } catch (...) {
    lock.lock();
    s.failure = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

PdfStream::PdfStream(OutputFile& out, const ProgressFn& progress)
    : shared_(std::make_shared<Shared>(out, progress)) {}

PdfStream::~PdfStream() = default;

namespace {

const cairo_user_data_key_t kStreamKey{};

}  // namespace

SurfacePtr PdfStream::createSurface(double width, double height) {
  SurfacePtr surface(
      cairo_pdf_surface_create_for_stream(&Shared::write, shared_.get(), width, height));
  auto* held = new std::shared_ptr<Shared>(shared_);
  if (cairo_surface_set_user_data(surface.get(), &kStreamKey, held, &Shared::release) !=
      CAIRO_STATUS_SUCCESS) {
    // Only a surface in error refuses it; it writes nothing, and this stream outlives it.
    delete held;
  }
  return surface;
}

void PdfStream::runStep(std::function<void()> step) {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  s.inStep = true;
  s.stepDone = false;
  lock.unlock();
  std::thread worker([shared = shared_, step = std::move(step)] {
    step();
    const std::lock_guard done(shared->mutex);
    shared->stepDone = true;
    shared->changed.notify_all();
  });
  lock.lock();
  while (true) {
    s.changed.wait_for(lock, kPollInterval, [&s] { return s.stepDone || s.reportWaiting; });
    if (s.stepDone) break;
    if (!s.hearsProgress()) continue;
    const std::uint64_t written = s.written;
    const ProgressFn& progress = *s.progress;
    lock.unlock();
    try {
      progress(written, 0);
    } catch (...) {
      lock.lock();
      // From here on the step touches nothing of the caller's.
      s.out = nullptr;
      s.progress = nullptr;
      s.reportWaiting = false;
      s.inStep = false;
      s.changed.notify_all();
      const bool done = s.stepDone;
      lock.unlock();
      if (done) {
        worker.join();
      } else {
        worker.detach();
      }
      throw;
    }
    lock.lock();
    if (s.reportWaiting) {
      s.reportWaiting = false;
      s.changed.notify_all();
    }
  }
  s.inStep = false;
  lock.unlock();
  worker.join();
}

bool PdfStream::abandoned() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->out == nullptr;
}

void PdfStream::rethrowIfFailed() const {
  std::exception_ptr failure;
  {
    const std::lock_guard lock(shared_->mutex);
    failure = shared_->failure;
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace corv
