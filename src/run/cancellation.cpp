/*
 * Turns a raised flag into an exception at the next progress report.
 */
#include "run/cancellation.h"

#include <utility>

#include "common/error.h"

namespace corv {

void throwIfCancelled(const CancelFlag& flag) {
  if (flag.raised()) throw Error(Error::Kind::kCancelled, "the run was cancelled");
}

StageProgressFn cancellable(StageProgressFn progress, const CancelFlag& flag) {
  // The flag is held by reference and must outlive the returned function; `progress` is moved into
  // it.
  return [progress = std::move(progress), &flag](std::string_view stage, std::uint64_t done,
                                                 std::uint64_t total) {
    throwIfCancelled(flag);
    if (progress) progress(stage, done, total);
  };
}

}  // namespace corv
