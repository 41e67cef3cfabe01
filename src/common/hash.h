// Combining hash values of a key's parts, for the hash maps of composite keys.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corv {

// Mixes `value` into `seed` (the boost recipe, widened to 64 bits). Order matters: combining
// (x, y) and (y, x) gives different hashes.
constexpr std::size_t hashCombine(std::size_t seed, std::uint64_t value) {
  return seed ^
         (static_cast<std::size_t>(value) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

}  // namespace corv
