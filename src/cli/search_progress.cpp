/*
 * Limits how often a search reports: `next_` is the earliest time for another line, so report can
 * be called often and mostly returns at once.
 */
#include "cli/search_progress.h"

#include <fmt/format.h>

namespace corv {
namespace {

constexpr auto kSilence = std::chrono::seconds(1);
constexpr auto kTerminalEvery = std::chrono::seconds(1);
constexpr auto kLogEvery = std::chrono::seconds(5);

}  // namespace

SearchProgress::SearchProgress(std::FILE* out, bool terminal)
    : out_(out), terminal_(terminal), start_(Clock::now()), next_(start_ + kSilence) {}

SearchProgress::~SearchProgress() {
  // Only a terminal line is erased; a log keeps its lines and gets no escape codes.
  if (shown_ && terminal_) fmt::print(out_, "\r\033[K");
}

void SearchProgress::report(std::uint64_t done, std::uint64_t total) {
  const Clock::time_point now = Clock::now();
  if (now < next_) return;
  // Counted from now, not from the old `next_`, so a long gap brings no burst of lines.
  next_ = now + (terminal_ ? kTerminalEvery : kLogEvery);
  shown_ = true;
  const std::string text = fmt::format("finding the route: {} of {} cells", done, total);
  // "\033[K" clears what a longer earlier line left behind.
  if (terminal_) {
    fmt::print(out_, "\r{}\033[K", text);
  } else {
    fmt::print(out_, "corvantis-cli: {}\n", text);
  }
  std::fflush(out_);
}

}  // namespace corv
