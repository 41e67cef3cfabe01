/*
 * Checks the controller that runs one work at a time on a worker thread and hands its outcome back
 * through a posted queue. The work reports its progress through a function that throws once the
 * run is cancelled, so a run can end only where it reports. The finish function runs when the test
 * drains the queue, which is why outcomes are awaited with runUntil. Promises hold worker and test
 * at known points, so that no check depends on timing.
 */
#include "shell/run/run_controller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "common/error.h"
#include "posted_queue.h"

namespace corv {
namespace {

using namespace std::chrono_literals;

// Reports until the report throws (a cancelled run); tells `started` after the first report.
void reportUntilStopped(const StageProgressFn& progress, std::promise<void>& started) {
  // The loop has no end of its own: only the exception thrown by the report leaves it.
  for (std::uint64_t done = 0;; ++done) {
    progress("looping", done, 0);
    // Set once only, since a second set_value on the same promise throws.
    if (done == 0) started.set_value();
    std::this_thread::sleep_for(1ms);
  }
}

// Gives nullopt for a null pointer, which stands for success. An exception of another type than
// Error passes through and fails the test.
std::optional<Error::Kind> kindOf(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const Error& e) {
    return e.kind();
  }
  return std::nullopt;
}

class RunControllerTest : public ::testing::Test {
 protected:
  testing::PostedQueue queue_;
  // Two levels: an empty optional means that finish has not run, while a null pointer inside it
  // means that the run succeeded.
  std::optional<std::exception_ptr> outcome_;  // set by a run's finish
  RunController::FinishFn finish_ = [this](std::exception_ptr failure) { outcome_ = failure; };
};

TEST_F(RunControllerTest, RunsOneWorkAtATimeOnAWorkerAndHandsTheOutcomeBackThroughPost) {
  RunController runs(queue_.poster());
  std::promise<void> reported;
  std::promise<void> mayEnd;
  std::shared_future<void> mayEndFuture = mayEnd.get_future();
  std::thread::id worker;
  ASSERT_TRUE(runs.start(
      [&](const StageProgressFn& progress) {
        worker = std::this_thread::get_id();
        progress("making things", 3, 10);
        reported.set_value();
        mayEndFuture.wait();
      },
      finish_));
  // From here until mayEnd is set the worker is blocked inside the work, so the checks on running,
  // on progress and on the refused second start see a steady state.
  reported.get_future().wait();

  EXPECT_TRUE(runs.running());
  const RunController::Progress progress = runs.progress();
  EXPECT_EQ(progress.stage, "making things");
  EXPECT_EQ(progress.done, 3u);
  EXPECT_EQ(progress.total, 10u);
  EXPECT_FALSE(runs.start([](const StageProgressFn&) {}, finish_));

  mayEnd.set_value();
  ASSERT_TRUE(queue_.runUntil([&] { return outcome_.has_value(); }));
  EXPECT_EQ(*outcome_, nullptr);
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_FALSE(runs.running());

  outcome_.reset();
  ASSERT_TRUE(runs.start([](const StageProgressFn&) {}, finish_));  // the next run may start
  ASSERT_TRUE(queue_.runUntil([&] { return outcome_.has_value(); }));
}

TEST_F(RunControllerTest, CancelEndsTheRunAtItsNextReportAndFailuresReachFinish) {
  RunController runs(queue_.poster());
  std::promise<void> started;
  runs.start([&](const StageProgressFn& progress) { reportUntilStopped(progress, started); },
             finish_);
  started.get_future().wait();
  runs.cancel();
  ASSERT_TRUE(queue_.runUntil([&] { return outcome_.has_value(); }));
  EXPECT_EQ(kindOf(*outcome_), Error::Kind::kCancelled);

  outcome_.reset();
  runs.start([](const StageProgressFn&) { throw Error(Error::Kind::kCannotWrite, "no room"); },
             finish_);
  ASSERT_TRUE(queue_.runUntil([&] { return outcome_.has_value(); }));
  EXPECT_EQ(kindOf(*outcome_), Error::Kind::kCannotWrite);
}

// The stopped run gets its own finish function, so that a late hand-back would show in the flag
// and not be taken for the outcome of the second run.
TEST_F(RunControllerTest, StopWaitsForTheRunAndDropsItsFinishEvenWhenANewRunFollows) {
  RunController runs(queue_.poster());
  std::promise<void> started;
  bool stoppedRunFinished = false;
  runs.start([&](const StageProgressFn& progress) { reportUntilStopped(progress, started); },
             [&](std::exception_ptr) { stoppedRunFinished = true; });
  started.get_future().wait();
  runs.stop();
  EXPECT_FALSE(runs.running());

  // The stopped run's hand-back is still queued when the next run starts; it must not end it.
  ASSERT_TRUE(runs.start([](const StageProgressFn&) {}, finish_));
  ASSERT_TRUE(queue_.runUntil([&] { return outcome_.has_value(); }));
  EXPECT_EQ(*outcome_, nullptr);
  EXPECT_FALSE(stoppedRunFinished);
  EXPECT_FALSE(runs.running());
}

TEST_F(RunControllerTest, DestroyedDuringARunWaitsForItAndHandsNothingBack) {
  std::promise<void> started;
  {
    RunController runs(queue_.poster());
    runs.start([&](const StageProgressFn& progress) { reportUntilStopped(progress, started); },
               finish_);
    started.get_future().wait();
  }
  // The destructor waited for the worker, so its hand-back is already in the queue and a single
  // pass finds it.
  EXPECT_EQ(queue_.runPosted(), 1);  // the worker's hand-back, which finds no controller
  EXPECT_FALSE(outcome_.has_value());
}

}  // namespace
}  // namespace corv
