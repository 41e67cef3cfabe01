// Ctrl+C and termination requests during a run of the tool.
//
// Once installed, the first SIGINT or SIGTERM raises the run's cancel flag: the run stops at its
// next progress report and abandons every output file, so the earlier files stay as they were
// and no temporary file is left; the tool then exits with 128 + the signal's number (130 or
// 143). A second signal of either kind ends the process at once, which also leaves no
// temporary file where the file system supports unnamed ones.
#pragma once

#include "run/cancellation.h"

namespace corv {

// Routes SIGINT and SIGTERM to `flag`, which must outlive the process's use of it.
void cancelOnInterrupt(CancelFlag& flag);

// The signal that raised the flag, or 0.
int interruptingSignal();

}  // namespace corv
