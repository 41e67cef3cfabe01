// Paints pictures into images on a thread of its own, so that the window never waits for librsvg,
// which needs minutes for the largest maps.
//
// One paint at a time, and only the latest request counts: a request for another picture or size
// stops the paint under way at its next drawing operation, and a stopped paint hands nothing back.
// A finished one is handed back through `post`, so `done` runs on the window's thread. The picture
// of a request must be used by no other thread until its paint has ended; the view's picture is
// only painted here.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "render/cached_picture.h"
#include "shell/run/posting.h"

namespace corv {

class BackgroundPainter {
 public:
  struct Request {
    std::shared_ptr<const SvgPicture> picture;
    CachedPicture::Key key;
  };
  // The request's image, or a null image and the text of the error that stopped the paint.
  using DoneFn = std::function<void(const Request&, SurfacePtr image, const std::string& error)>;

  BackgroundPainter(PostFn post, DoneFn done);
  // Stops the paint under way and waits for the thread; nothing is handed back afterwards.
  ~BackgroundPainter();
  BackgroundPainter(const BackgroundPainter&) = delete;
  BackgroundPainter& operator=(const BackgroundPainter&) = delete;

  // Asks for `request` to be painted; requests the same as the one painted or waiting are ignored.
  void request(Request request);

 private:
  void serve();
  bool paintNext(std::unique_lock<std::mutex>& lock);
  void handBack(Request request, SurfacePtr image, std::string error);

  PostFn post_;
  DoneFn done_;
  Lifeline lifeline_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Request> waiting_;
  std::optional<Request> painting_;
  std::atomic<bool> superseded_{false};  // the paint under way is no longer wanted
  bool stopping_ = false;
  std::thread thread_;  // last: started when everything it uses exists
};

}  // namespace corv
