#include "names/name_stream.h"

#include <bit>
#include <limits>

namespace corv {
namespace {

__extension__ using Wide = unsigned __int128;  // GCC and Clang: the full product of two words

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

NameStream::NameStream(std::uint64_t seed) {
  for (std::uint64_t& word : state_)
    word = splitmix64(seed);
}

std::uint64_t NameStream::nextRaw() {
  const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = std::rotl(state_[3], 45);
  return result;
}

std::int64_t NameStream::draw(std::int64_t lo, std::int64_t hi) {
  // Unsigned arithmetic: hi - lo may exceed the signed range.
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
  if (span == std::numeric_limits<std::uint64_t>::max()) {
    return static_cast<std::int64_t>(nextRaw());
  }
  const std::uint64_t count = span + 1;
  Wide product = static_cast<Wide>(nextRaw()) * count;
  if (static_cast<std::uint64_t>(product) < count) {
    // The low part of the product falls below 2^64 mod count for the outputs that would make
    // the low values more likely; those are drawn again.
    const std::uint64_t threshold = (0 - count) % count;
    while (static_cast<std::uint64_t>(product) < threshold)
      product = static_cast<Wide>(nextRaw()) * count;
  }
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) +
                                   static_cast<std::uint64_t>(product >> 64));
}

}  // namespace corv
