// An allocator for large arrays that are filled once and dropped soon after (the exports' tables).
//
// A fresh array of tens of megabytes costs one page fault per small page when it is first
// written; on a virtual machine each fault is dear. Blocks from 1 MiB up are mapped on their own,
// aligned to 2 MiB and marked for huge pages (a hint the system may ignore), so that they fill
// with one fault per 2 MiB. Smaller blocks come from the usual heap.
#pragma once

#include <cstddef>
#include <memory>

namespace corv {

namespace hugepages {
void* allocate(std::size_t bytes);               // throws std::bad_alloc
void deallocate(void* data, std::size_t bytes);  // `bytes` as given to allocate
}  // namespace hugepages

template <typename T>
struct HugePageAllocator {
  using value_type = T;
  static constexpr std::size_t kMinBytes = std::size_t{1} << 20;

  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) {}  // NOLINT: converting, as allocators are

  T* allocate(std::size_t count) {
    if (count * sizeof(T) < kMinBytes) return std::allocator<T>().allocate(count);
    return static_cast<T*>(hugepages::allocate(count * sizeof(T)));
  }
  void deallocate(T* data, std::size_t count) {
    if (count * sizeof(T) < kMinBytes) return std::allocator<T>().deallocate(data, count);
    hugepages::deallocate(data, count * sizeof(T));
  }

  template <typename U>
  friend bool operator==(const HugePageAllocator&, const HugePageAllocator<U>&) {
    return true;
  }
};

}  // namespace corv
