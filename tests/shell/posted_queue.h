// The window's event loop in small, for tests of the parts that hand work back to it: a queue
// that workers post functions to, run on the test's thread when the test says.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "shell/run/posting.h"

namespace corv::testing {

class PostedQueue {
 public:
  // The function that workers post through; callable from any thread.
  PostFn poster() {
    return [this](std::function<void()> fn) {
      {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
      }
      posted_.notify_all();
    };
  }

  // Runs posted functions, waiting for more, until `done` holds; false when it does not within
  // `limit`.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      std::function<void()> next;
      {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_until(lock, deadline, [this] { return !queue_.empty(); })) return false;
        next = std::move(queue_.front());
        queue_.pop_front();
      }
      next();
    }
    return true;
  }

  // Runs what has been posted so far; returns how many functions ran.
  int runPosted() {
    std::deque<std::function<void()>> posted;
    {
      const std::lock_guard lock(mutex_);
      posted.swap(queue_);
    }
    for (auto& fn : posted)
      fn();
    return static_cast<int>(posted.size());
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace corv::testing
