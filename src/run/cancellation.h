// Stopping a run from outside it: a window's "Cancel" button, a closing window, Ctrl+C.
//
// A run is stopped at its next progress report, never in the middle of a stage's step: the
// progress function that cancellable() wraps throws Error(kCancelled) once the flag is raised.
// Every output file of a run is then discarded, so a cancelled run leaves the earlier files as
// they were and no temporary file.
#pragma once

#include <atomic>

#include "run/generation_run.h"

namespace corv {

// Raised once, from any thread or from a signal handler; never lowered again.
class CancelFlag {
 public:
  void raise() noexcept { raised_.store(true, std::memory_order_relaxed); }
  bool raised() const noexcept { return raised_.load(std::memory_order_relaxed); }

 private:
  static_assert(std::atomic<bool>::is_always_lock_free, "raised from signal handlers");
  std::atomic<bool> raised_{false};
};

// Throws Error(kCancelled) when `flag` is raised.
void throwIfCancelled(const CancelFlag& flag);

// `progress` (which may be empty) preceded by a check of `flag` at every report.
StageProgressFn cancellable(StageProgressFn progress, const CancelFlag& flag);

}  // namespace corv
