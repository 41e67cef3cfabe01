// An input stream that tells a progress function how much of it has been read, and that the
// progress function can stop.
//
// librsvg reads its document through a GInputStream and offers no other way to look in on a long
// parse. This stream reads from another one and, before every read, calls the progress function
// with the bytes read so far and the length given. When that function throws, the read fails
// (as a cancelled read) and the exception is kept: the reader gives up, and the caller rethrows
// the exception once the library has returned, since no exception may unwind through C code.
#pragma once

#include <cstdint>
#include <exception>

#include "render/svg_picture.h"

typedef struct _GInputStream GInputStream;

namespace corv {

class WatchedStream {
 public:
  // Reads from `base` (holding a reference to it), which is `total` bytes long (0 when not
  // known). `progress` may be empty; it must outlive this object.
  WatchedStream(GInputStream* base, std::uint64_t total, const PictureProgressFn& progress);
  ~WatchedStream();
  WatchedStream(const WatchedStream&) = delete;
  WatchedStream& operator=(const WatchedStream&) = delete;

  // The stream to hand to the reader; owned by this object.
  GInputStream* stream() const { return stream_; }

  // Rethrows what the progress function threw, if it threw.
  void rethrowIfStopped() const {
    if (stopped_) std::rethrow_exception(stopped_);
  }

 private:
  friend struct WatchedStreamAccess;

  GInputStream* stream_;
  std::uint64_t total_;
  std::uint64_t read_ = 0;
  const PictureProgressFn& progress_;
  std::exception_ptr stopped_;
};

}  // namespace corv
