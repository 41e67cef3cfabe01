// Work over a range of items shared between this thread and a helper thread.
//
// The exports of a large sector spend most of their time on work that splits into independent
// parts; the machines we run on have at least two cores.
#pragma once

#include <cstddef>
#include <future>
#include <system_error>
#include <thread>

namespace corv {

// Fewer items than this are not worth a thread.
inline constexpr std::size_t kItemsWorthAThread = 1 << 13;

// Calls work(0, begin, middle) on this thread and work(1, middle, end) on a helper thread, both
// at once; with few items, a single core or no thread to be had, one after the other here. Returns
// when both have returned. An exception of the first half is thrown (the second half has then ended
// too), else one of the second.
template <typename Work>
void inTwoHalves(std::size_t begin, std::size_t end, Work&& work) {
  const std::size_t middle = begin + (end - begin) / 2;
  if (end - begin < kItemsWorthAThread) {
    work(0, begin, middle);
    work(1, middle, end);
    return;
  }
  besideEachOther([&] { work(0, begin, middle); }, [&] { work(1, middle, end); });
}

// Calls mine() on this thread and theirs() on a helper thread, both at once, and returns when
// both have returned; exceptions as for inTwoHalves, mine() first.
template <typename Mine, typename Theirs>
void besideEachOther(Mine&& mine, Theirs&& theirs) {
  std::future<void> helper;
  if (std::thread::hardware_concurrency() > 1) {
    try {
      helper = std::async(std::launch::async, [&] { theirs(); });
    } catch (const std::system_error&) {
      // No thread to be had: theirs() runs here after mine().
    }
  }
  // The future of std::async waits for the helper when it is destroyed, also while an
  // exception of mine() passes.
  mine();
  if (helper.valid()) {
    helper.get();
  } else {
    theirs();
  }
}

}  // namespace corv
