// A large block of zeroed memory taken straight from the system.
//
// The block is asked for in huge pages (a hint the system may ignore). On a machine where each
// small-page fault is slow, touching tens of megabytes page by page costs more than the work done
// on them; with huge pages a 100 MB block takes some fifty faults instead of twenty-five thousand.
#pragma once

#include <cstddef>

namespace corv {

class HugeBlock {
 public:
  HugeBlock() = default;
  // `bytes` zeroed bytes. Throws std::bad_alloc when the system has no room.
  explicit HugeBlock(std::size_t bytes);
  ~HugeBlock();
  HugeBlock(HugeBlock&& other) noexcept;
  HugeBlock& operator=(HugeBlock&& other) noexcept;
  HugeBlock(const HugeBlock&) = delete;
  HugeBlock& operator=(const HugeBlock&) = delete;

  char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Asks for huge pages for the whole pages inside [data, data + bytes) of memory that is not yet
// touched, such as a large vector just reserved. Only a hint; does nothing for small ranges.
void adviseHugePages(const void* data, std::size_t bytes);

}  // namespace corv
