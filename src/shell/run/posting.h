// Handing results from worker threads back to the window's thread.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace corv {

// Queues a function to run later on the thread that owns the windows; callable from any thread.
// In the program it is wxEvtHandler::CallAfter; tests drain a queue of their own.
using PostFn = std::function<void(std::function<void()>)>;

// Tells functions posted by an object's workers whether the object still exists when they run.
// The object holds a Lifeline and destroys it with itself on the window's thread, the same thread
// that runs posted functions, so the check cannot race with the destruction.
class Lifeline {
 public:
  // `fn`, which runs only if this Lifeline still exists by then.
  std::function<void()> guard(std::function<void()> fn) const {
    return [alive = std::weak_ptr<const char>(token_), fn = std::move(fn)] {
      if (alive.lock()) fn();
    };
  }

 private:
  std::shared_ptr<const char> token_ = std::make_shared<const char>(0);
};

}  // namespace corv
