/*
 * Maps large blocks directly with mmap, each starting on a 2 MiB boundary and spanning a multiple
 * of 2 MiB, so that huge pages can back them. Allocation and release round the byte count through
 * the same helper, so the caller's count is enough to unmap what was kept.
 */
#include "sectordata/datafile/huge_page_allocator.h"

#include <sys/mman.h>

#include <cstdint>
#include <limits>
#include <new>

namespace corv::hugepages {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// The mask works because 2 MiB is a power of two: 3 MiB becomes 4 MiB, and 4 MiB stays.
std::size_t rounded(std::size_t bytes) {
  return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

}  // namespace

void* allocate(std::size_t bytes) {
  // Keeps the rounding and the extra huge page below from wrapping around.
  if (bytes > std::numeric_limits<std::size_t>::max() / 2) throw std::bad_alloc();
  const std::size_t size = rounded(bytes);
  // Map a huge page more than needed, then give back what lies before and after the aligned part.
  void* mapped =
      ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (begin + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
  if (aligned > begin) ::munmap(mapped, aligned - begin);
  // What the head did not use of the spare 2 MiB: a mapping that begins 0.5 MiB past a boundary
  // loses 1.5 MiB in front and 0.5 MiB here.
  const std::size_t tail = kHugePage - (aligned - begin);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
  ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void deallocate(void* data, std::size_t bytes) {
  ::munmap(data, rounded(bytes));
}

}  // namespace corv::hugepages
