/*
 * Owns each anonymous mapping through a move-only object in which null data_ means nothing to
 * unmap; a free function hints huge pages for memory owned elsewhere.
 */
#include "common/huge_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace corv {

HugeBlock::HugeBlock(std::size_t bytes) : size_(bytes) {
  // mmap() refuses a length of zero, so an empty block stays null.
  if (bytes == 0) return;
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  ::madvise(block, bytes, MADV_HUGEPAGE);  // only a hint; refused where huge pages are off
  data_ = static_cast<char*>(block);
}

HugeBlock::~HugeBlock() {
  if (data_ != nullptr) ::munmap(data_, size_);
}

HugeBlock::HugeBlock(HugeBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

HugeBlock& HugeBlock::operator=(HugeBlock&& other) noexcept {
  if (this == &other) return *this;
  // Takes over the current block and unmaps it on return.
  HugeBlock old(std::move(*this));
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

void adviseHugePages(const void* data, std::size_t bytes) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  // Start rounds up, end down: 4 MB starting at address 3 MB gives 4 to 6 MB.
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  // Without a whole page inside, last - first could wrap around.
  if (last <= first) return;
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace corv
