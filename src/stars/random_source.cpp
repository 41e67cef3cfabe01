#include "stars/random_source.h"

#include <limits>

namespace corv {

std::uint64_t MersenneSource::entropySeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::int64_t MersenneSource::draw(std::int64_t lo, std::int64_t hi) {
  // Unsigned arithmetic: hi - lo may exceed the signed range.
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
  if (span == std::numeric_limits<std::uint64_t>::max()) {
    return static_cast<std::int64_t>(engine_());
  }
  const std::uint64_t count = span + 1;
  // Outputs below `threshold` (2^64 mod count of them) would favour the low values; redraw them
  // so that every remainder is equally likely.
  const std::uint64_t threshold = (0 - count) % count;
  std::uint64_t raw = engine_();
  while (raw < threshold)
    raw = engine_();
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + raw % count);
}

}  // namespace corv
