// cairo's long steps of a PDF document: the caller stops waiting for one as soon as its progress
// function throws, and the step, left to finish alone, never writes to the file again.
#include "render/pdf_stream.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>

#include "common/error.h"
#include "common/output_file.h"
#include "support/process.h"

namespace corv {
namespace {

// A gate a step waits at until the test opens it.
class Gate {
 public:
  void open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void pass() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// A step that cairo never lets go of (here: one held at a gate) is left behind once the progress
// function throws: the caller returns while the step still waits, after a bounded number of
// polls, and the file is discarded. The step, let go later, finishes the document without
// writing a byte of it anywhere.
TEST(PdfStream, AThrowingProgressStopsWaitingForAStepThatGoesOnAlone) {
  testing::TempDir dir;
  Gate gate;
  std::promise<void> stepEnded;
  int polls = 0;
  {
    OutputFile out(dir.file("map.pdf"));
    const ProgressFn progress = [&polls](std::uint64_t, std::uint64_t total) {
      EXPECT_EQ(total, 0u);
      if (++polls == 3) throw Error(Error::Kind::kCancelled, "cancelled", {}, {});
    };
    PdfStream stream(out, progress);
    const SurfacePtr surface = stream.createSurface(200, 200);
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgb(cr, 1, 0.5, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_t* held = cairo_surface_reference(surface.get());
    try {
      stream.runStep([&gate, &stepEnded, held] {
        gate.pass();
        cairo_surface_finish(held);
        cairo_surface_destroy(held);
        stepEnded.set_value();
      });
      ADD_FAILURE() << "the step was waited for";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kCancelled);
    }
    EXPECT_EQ(polls, 3);
    EXPECT_TRUE(stream.abandoned());
  }
  EXPECT_TRUE(dir.fileNames().empty());
  gate.open();
  stepEnded.get_future().wait();
  EXPECT_TRUE(dir.fileNames().empty());
}

// Without a throw, a step is waited for to its end and what it writes reaches the file.
TEST(PdfStream, AStepIsWaitedForAndWritesTheDocument) {
  testing::TempDir dir;
  OutputFile out(dir.file("map.pdf"));
  const ProgressFn noProgress;
  PdfStream stream(out, noProgress);
  const SurfacePtr surface = stream.createSurface(100, 100);
  cairo_surface_t* held = cairo_surface_reference(surface.get());
  stream.runStep([held] {
    cairo_surface_finish(held);
    cairo_surface_destroy(held);
  });
  EXPECT_FALSE(stream.abandoned());
  stream.rethrowIfFailed();
  out.commit();
  EXPECT_TRUE(testing::readFile(dir / "map.pdf").starts_with("%PDF-"));
}

}  // namespace
}  // namespace corv
