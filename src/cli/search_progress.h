// Progress of a long route search, on standard error.
//
// A search that has run for a second says how far it has come, "finding the route: 812 of 1500
// cells", and again every second after that: on a terminal rewritten in place on one line
// (cleared when the search ends), elsewhere (a log, a pipe) as a line of its own every five
// seconds, so that a long search is never silent and a log stays short. A short search says
// nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace corv {

class SearchProgress {
 public:
  // Writes to `out` (standard error), which is a terminal or not as `terminal` says.
  SearchProgress(std::FILE* out, bool terminal);
  ~SearchProgress();

  SearchProgress(const SearchProgress&) = delete;
  SearchProgress& operator=(const SearchProgress&) = delete;

  // `done` of `total` cells of the way between the ends covered (RouteProgressFn).
  void report(std::uint64_t done, std::uint64_t total);

 private:
  using Clock = std::chrono::steady_clock;

  std::FILE* out_;
  bool terminal_;
  bool shown_ = false;
  Clock::time_point start_;
  Clock::time_point next_;
};

}  // namespace corv
