// How far a sector reader has come, told to a ProgressFn often enough that a progress function
// that throws (to cancel) stops the reading soon, yet rarely enough to cost nothing.
//
// The bar runs over twice the text's bytes: the first half follows the bytes parsed (each system
// is built as it is parsed), the second the records checked after parsing, as their share of the
// text. A report comes whenever the bar has moved kReadProgressBytes or more since the last one;
// the reader calls parsed() after every record, so a report never waits longer than that plus
// one record. What the progress function throws goes through the reader unchanged, and the
// reader's outputs stay as they were.
#pragma once

#include <cstdint>

#include "stars/sector.h"

namespace corv {

inline constexpr std::uint64_t kReadProgressBytes = 64 * 1024;

class ReadProgress {
 public:
  // Reports nothing when `progress` is empty; `progress` must outlive this.
  ReadProgress(const ProgressFn& progress, std::uint64_t textBytes)
      : progress_(progress), textBytes_(textBytes) {}

  // The parser has read the text up to byte `offset`.
  void parsed(std::uint64_t offset) {
    if (offset >= next_ && progress_) report(offset);
  }

  // `done` of the `count` records read have been checked.
  void checked(std::uint64_t done, std::uint64_t count) {
    if (count == 0 || !progress_) return;
    const auto share = static_cast<std::uint64_t>(
        static_cast<double>(textBytes_) * static_cast<double>(done) / static_cast<double>(count));
    parsed(textBytes_ + share);
  }

  // The reading is done: the bar is full.
  void finished() {
    if (progress_) progress_(2 * textBytes_, 2 * textBytes_);
  }

 private:
  void report(std::uint64_t done) {
    progress_(done, 2 * textBytes_);
    next_ = done + kReadProgressBytes;
  }

  const ProgressFn& progress_;
  std::uint64_t textBytes_;
  std::uint64_t next_ = 0;
};

}  // namespace corv
