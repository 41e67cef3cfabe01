/*
 * Runs one worker thread that takes a request from a single waiting slot, paints it without
 * holding the lock and posts the result. A newer request replaces the waiting one and raises
 * superseded_, which the paint checks from its progress callback and leaves by an exception.
 * mutex_ guards the waiting and painting requests and the stop flag; superseded_ is atomic because
 * the paint reads it unlocked.
 */
#include "shell/view/background_painter.h"

#include <exception>
#include <utility>

namespace corv {
namespace {

// Thrown through librsvg's paint to end a paint nobody wants any more.
struct Superseded {};

bool sameRequest(const BackgroundPainter::Request& a, const BackgroundPainter::Request& b) {
  // Pictures are compared by pointer, so an equal picture in another object is a new request.
  return a.picture == b.picture && a.key == b.key;
}

}  // namespace

BackgroundPainter::BackgroundPainter(PostFn post, DoneFn done)
    : post_(std::move(post)), done_(std::move(done)), thread_([this] { serve(); }) {}

BackgroundPainter::~BackgroundPainter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    superseded_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BackgroundPainter::request(Request request) {
  {
    const std::lock_guard lock(mutex_);
    if (waiting_ && sameRequest(*waiting_, request)) return;
    // The paint under way counts just when nothing waits. If A is being painted and B waits, A is
    // already being stopped, so a new request for A must replace B.
    if (!waiting_ && painting_ && sameRequest(*painting_, request)) return;
    if (painting_) superseded_ = true;
    waiting_ = std::move(request);
  }
  wake_.notify_one();
}

void BackgroundPainter::serve() {
  std::unique_lock lock(mutex_);
  while (paintNext(lock)) {
  }
}

// Waits for a request and paints it, the lock released meanwhile; false when stopping.
bool BackgroundPainter::paintNext(std::unique_lock<std::mutex>& lock) {
  wake_.wait(lock, [this] { return stopping_ || waiting_; });
  if (stopping_) return false;
  painting_ = std::move(waiting_);
  // A moved-from optional still holds a value, so without this the wait would end at once for a
  // request already taken.
  waiting_.reset();
  superseded_ = false;
  // A copy of its own, because painting_ may be touched only under the lock.
  const Request request = *painting_;
  lock.unlock();

  SurfacePtr image;
  std::string error;
  bool wanted = true;
  try {
    image = renderToImage(*request.picture, request.key.width, request.key.height,
                          request.key.scale, [this](std::uint64_t, std::uint64_t) {
                            if (superseded_) throw Superseded{};
                          });
  } catch (const Superseded&) {
    wanted = false;
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (wanted) handBack(request, std::move(image), std::move(error));
  lock.lock();
  // Cleared after the hand-back, so until then a repeat of this request is still recognised and
  // ignored.
  painting_.reset();
  return true;
}

void BackgroundPainter::handBack(Request request, SurfacePtr image, std::string error) {
  // Posted functions must be copyable; the image travels in a shared box.
  auto box = std::make_shared<SurfacePtr>(std::move(image));
  post_(lifeline_.guard([this, request = std::move(request), box, error = std::move(error)] {
    // The image is moved out of the box, so the posted function can deliver it once.
    done_(request, std::move(*box), error);
  }));
}

}  // namespace corv
