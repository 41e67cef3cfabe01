/*
 * Gives a GIO filter stream a read function that consults its WatchedStream before passing the
 * read on to the base stream. The C object carries a plain pointer back to its owner, which keeps
 * the byte count and any caught exception. WatchedStreamAccess is the callback's way to those
 * private members.
 */
#include "render/watched_stream.h"

#include <gio/gio.h>

// The GObject type behind WatchedStream: a filter stream whose reads ask the owner first.
struct CorvWatchedStream {
  // Must stay the first member: GObject casts between parent and derived types by address.
  GFilterInputStream parent;
  corv::WatchedStream* owner;
};

struct CorvWatchedStreamClass {
  GFilterInputStreamClass parentClass;
};

G_DEFINE_TYPE(CorvWatchedStream, corv_watched_stream, G_TYPE_FILTER_INPUT_STREAM)

namespace corv {

struct WatchedStreamAccess {
  // Reports the bytes read so far; false, with `error` set, when the progress function threw.
  static bool report(WatchedStream& owner, GError** error) {
    // Once stopped, the function is not called again and further reads fail the same way.
    if (!owner.stopped_ && owner.progress_) {
      try {
        owner.progress_(owner.read_, owner.total_);
      } catch (...) {
        owner.stopped_ = std::current_exception();
      }
    }
    if (!owner.stopped_) return true;
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_CANCELLED, "reading was stopped");
    return false;
  }

  static void count(WatchedStream& owner, gssize bytes) {
    // A read gives 0 at the end and -1 on failure; neither counts. Reads of 4096 and then 1000
    // bytes make the function hear 0, 4096 and 5096.
    if (bytes > 0) owner.read_ += static_cast<std::uint64_t>(bytes);
  }
};

}  // namespace corv

namespace {

gssize watchedRead(GInputStream* stream, void* buffer, gsize count, GCancellable* cancellable,
                   GError** error) {
  corv::WatchedStream& owner = *reinterpret_cast<CorvWatchedStream*>(stream)->owner;
  if (!corv::WatchedStreamAccess::report(owner, error)) return -1;
  GInputStream* base = g_filter_input_stream_get_base_stream(G_FILTER_INPUT_STREAM(stream));
  const gssize bytes = g_input_stream_read(base, buffer, count, cancellable, error);
  corv::WatchedStreamAccess::count(owner, bytes);
  return bytes;
}

}  // namespace

static void corv_watched_stream_class_init(CorvWatchedStreamClass* klass) {
  G_INPUT_STREAM_CLASS(klass)->read_fn = watchedRead;
}

static void corv_watched_stream_init(CorvWatchedStream* self) {
  self->owner = nullptr;
}

namespace corv {

WatchedStream::WatchedStream(GInputStream* base, std::uint64_t total,
                             const PictureProgressFn& progress)
    : stream_(G_INPUT_STREAM(g_object_new(corv_watched_stream_get_type(), "base-stream", base,
                                          "close-base-stream", TRUE, nullptr))),
      total_(total),
      progress_(progress) {
  // Must be set before the stream is handed out, since a read goes straight through this pointer.
  reinterpret_cast<CorvWatchedStream*>(stream_)->owner = this;
}

WatchedStream::~WatchedStream() {
  g_object_unref(stream_);
}

}  // namespace corv
