// cairo's write callback over an OutputFile, with the progress of the bytes written.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <exception>

#include "common/output_file.h"
#include "stars/sector.h"

namespace corv {

// What cairo's stream surfaces write goes to `out`. `progress`, when given, hears the bytes
// written so far (with a total of 0: cairo does not say how many will come) at least every
// kReportBytes. The first failure, of the file or of `progress`, is kept and every later write
// refused, so that cairo stops; rethrowIfFailed() throws it once cairo is done.
class CairoOutput {
 public:
  static constexpr std::uint64_t kReportBytes = 1 << 16;

  CairoOutput(OutputFile& out, const ProgressFn& progress) : out_(out), progress_(progress) {}

  // The callback for cairo_*_create_for_stream and cairo_surface_write_to_png_stream, with a
  // CairoOutput as its closure.
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);

  bool failed() const { return static_cast<bool>(failure_); }
  void rethrowIfFailed() const;
  std::uint64_t written() const { return written_; }

 private:
  OutputFile& out_;
  const ProgressFn& progress_;
  std::uint64_t written_ = 0;
  std::uint64_t reported_ = 0;
  std::exception_ptr failure_;
};

}  // namespace corv
