// Runs the window's generation runs on a worker thread, one at a time, so that the window stays
// alive while a run lasts.
//
// The run reports its stages through the progress function it is given; the window reads the
// latest report whenever it likes (progress()). cancel() makes that progress function throw
// Error(kCancelled) at the run's next report, which ends the run there. However it ends, `finish`
// is handed the outcome through `post`, on the window's thread; the run touches no window itself.
//
// Every member is called on the window's thread; only the work runs on the worker.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "run/cancellation.h"
#include "run/generation_run.h"
#include "shell/run/posting.h"

namespace corv {

class RunController {
 public:
  // The run; it owns what it was given (parameters, random source) until it returns.
  using WorkFn = std::function<void(const StageProgressFn& progress)>;
  // How the run ended: null when it returned, else what it threw.
  using FinishFn = std::function<void(std::exception_ptr failure)>;

  struct Progress {
    std::string stage;  // as the run reported it; empty before its first report
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    std::chrono::steady_clock::duration elapsed{};  // since start()
  };

  explicit RunController(PostFn post);
  // As stop().
  ~RunController();
  RunController(const RunController&) = delete;
  RunController& operator=(const RunController&) = delete;

  // Starts `work` on a new worker thread and returns true; returns false, doing nothing, while
  // another run is under way.
  bool start(WorkFn work, FinishFn finish);

  // From start() until its `finish` has been called (or stop()).
  bool running() const { return worker_.joinable(); }

  // The latest report of the run under way.
  Progress progress() const;

  // Asks the run to stop at its next progress report. It still ends through `finish`.
  void cancel();

  // Cancels the run, waits for its thread and drops its `finish`: for a window that is closing.
  void stop();

 private:
  struct Shared;

  void finished(std::uint64_t run, std::exception_ptr failure);

  PostFn post_;
  FinishFn finish_;
  std::uint64_t run_ = 0;  // numbers the runs, so that a stopped run's late finish is ignored
  std::shared_ptr<Shared> shared_;  // the run's flag and latest report, also held by the worker
  std::thread worker_;
  Lifeline lifeline_;
};

}  // namespace corv
