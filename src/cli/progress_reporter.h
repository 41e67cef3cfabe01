// Progress of a long run, shown on a terminal.
//
// Shows "<stage>: <done>/<total>" on one line of standard error, rewritten in place, once a run
// has lasted longer than a moment; nothing when standard error is not a terminal, and never
// anything on standard output, which carries the run's diagnostic lines.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace corv {

class ProgressReporter {
 public:
  ProgressReporter();
  ~ProgressReporter();

  ProgressReporter(const ProgressReporter&) = delete;
  ProgressReporter& operator=(const ProgressReporter&) = delete;

  void report(std::string_view stage, std::uint64_t done, std::uint64_t total);

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kQuietPeriod = std::chrono::seconds(2);

  bool enabled_;
  bool shown_ = false;
  Clock::time_point start_;
};

}  // namespace corv
