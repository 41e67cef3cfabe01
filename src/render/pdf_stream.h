// Where a PDF surface writes, and cairo's long steps of a document run so that whoever waits for
// them can stop waiting.
//
// cairo looks a PDF page over, every operation drawn on it, before it writes the page: when the
// page is shown and when the document is finished. It cannot be asked to stop meanwhile, and for
// a page of 10^5 systems that takes minutes. So such a step runs on a thread of its own while the
// caller waits for it, hearing the progress function all the while. When that function throws,
// the caller stops waiting at once: the step goes on alone until cairo is done, writes nothing
// more to the file (every later write is refused) and never calls the progress function, and
// whatever it holds it releases itself when it ends. The caller then discards the file, which
// the step never touches again, and must not use the document's cairo objects any more.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/output_file.h"
#include "render/picture_image.h"
#include "stars/sector.h"

namespace corv {

class PdfStream {
 public:
  // How often a caller waiting for a step hears the progress function when nothing is written.
  static constexpr std::chrono::milliseconds kPollInterval{50};

  // Writes go to `out`; `progress`, when given, hears the bytes written so far (with a total of
  // 0) at least every CairoOutput::kReportBytes, and every kPollInterval while a step lasts. Both
  // must outlive this object, and are only ever used on the caller's thread or, during a step,
  // while the caller waits for it.
  PdfStream(OutputFile& out, const ProgressFn& progress);
  // A temporary function would be gone before the stream is used.
  PdfStream(OutputFile& out, ProgressFn&& progress) = delete;
  ~PdfStream();
  PdfStream(const PdfStream&) = delete;
  PdfStream& operator=(const PdfStream&) = delete;

  // A PDF surface of pages `width` x `height` points that writes through this stream; what it
  // needs of the stream lives as long as the surface does.
  SurfacePtr createSurface(double width, double height);

  // Runs `step` on a thread of its own and waits for it, as said above; `step` must hold
  // references of its own to the cairo objects it uses and release them itself. Rethrows what
  // the progress function throws, having stopped waiting; the step is then abandoned.
  void runStep(std::function<void()> step);

  // Whether a step was abandoned: its cairo objects may still be in use, and nothing more may be
  // done with them.
  bool abandoned() const;

  // Rethrows the first failure of a write (of the file, or of the progress function while the
  // caller drew), which made cairo stop writing.
  void rethrowIfFailed() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace corv
