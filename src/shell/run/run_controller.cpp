/*
 * Runs one piece of work at a time on a thread of its own and brings its outcome back to the
 * window's thread. start() makes a fresh Shared, through which reports and the cancel flag cross
 * between the threads. When the work returns or throws, the worker posts finished(), which joins
 * it and calls `finish`; stop() joins it directly and drops `finish`.
 */
#include "shell/run/run_controller.h"

#include <utility>

namespace corv {

struct RunController::Shared {
  CancelFlag cancel;
  const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::mutex mutex;
  Progress latest;  // its `elapsed` is not kept here

  void report(std::string_view stage, std::uint64_t done, std::uint64_t total) {
    const std::lock_guard lock(mutex);
    if (latest.stage != stage) latest.stage.assign(stage);
    latest.done = done;
    latest.total = total;
  }
};

RunController::RunController(PostFn post) : post_(std::move(post)) {}

RunController::~RunController() {
  stop();
}

bool RunController::start(WorkFn work, FinishFn finish) {
  if (running()) return false;
  finish_ = std::move(finish);
  shared_ = std::make_shared<Shared>();
  auto handBack = [this, run = ++run_](std::exception_ptr failure) {
    // Runs on the worker, where lifeline_ still exists because the destructor joins this thread
    // before the members go.
    post_(lifeline_.guard([this, run, failure] { finished(run, failure); }));
  };
  worker_ = std::thread([shared = shared_, work = std::move(work), handBack] {
    std::exception_ptr failure;
    try {
      const auto report = [&shared](std::string_view stage, std::uint64_t done,
                                    std::uint64_t total) { shared->report(stage, done, total); };
      work(cancellable(report, shared->cancel));
    } catch (...) {
      failure = std::current_exception();
    }
    handBack(failure);
  });
  return true;
}

RunController::Progress RunController::progress() const {
  if (!shared_) return {};
  Progress progress;
  {
    const std::lock_guard lock(shared_->mutex);
    progress = shared_->latest;
  }
  progress.elapsed = std::chrono::steady_clock::now() - shared_->started;
  return progress;
}

void RunController::cancel() {
  if (shared_) shared_->cancel.raise();
}

void RunController::stop() {
  if (!running()) return;
  shared_->cancel.raise();
  worker_.join();
  finish_ = nullptr;
}

void RunController::finished(std::uint64_t run, std::exception_ptr failure) {
  // If run 1 was stopped and run 2 started, the late call brings 1 against a run_ of 2. With no
  // new run the numbers match, and running() tells instead.
  if (run != run_ || !running()) return;  // a run that was stopped
  // Joined and moved out before the call, so that `finish` may itself call start(), which refuses
  // while the worker is joinable and sets finish_ anew.
  worker_.join();
  FinishFn finish = std::move(finish_);
  finish_ = nullptr;
  finish(std::move(failure));
}

}  // namespace corv
