/*
 * Draws one progress line on standard error and erases it on destruction, if one was drawn. The
 * quiet period runs from construction, not from the first report.
 */
#include "cli/progress_reporter.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>

namespace corv {

ProgressReporter::ProgressReporter()
    : enabled_(::isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}

ProgressReporter::~ProgressReporter() {
  if (shown_) fmt::print(stderr, "\r\033[K");
}

void ProgressReporter::report(std::string_view stage, std::uint64_t done, std::uint64_t total) {
  if (!enabled_ || Clock::now() - start_ < kQuietPeriod) return;
  shown_ = true;
  // "\033[K" clears what a longer earlier line left behind.
  fmt::print(stderr, "\r{}: {}/{}\033[K", stage, done, total);
  // The line has no newline to push it out.
  std::fflush(stderr);
}

}  // namespace corv
