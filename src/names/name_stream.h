// The random stream that names are drawn from: a stream of its own beside the sector's, so that
// naming never changes a sector's stars, and a fast one, since a large sector draws millions of
// names.
//
// xoshiro256** seeded through splitmix64, with draws over a range by the multiply-and-shift
// method, redrawing the few outputs that would favour low values: every value of a range is
// equally likely, and one seed gives the same draws on every platform.
#pragma once

#include <array>
#include <cstdint>

#include "stars/random_source.h"

namespace corv {

class NameStream final : public RandomSource {
 public:
  explicit NameStream(std::uint64_t seed);

  std::int64_t draw(std::int64_t lo, std::int64_t hi) override;

  std::uint64_t nextRaw();

 private:
  std::array<std::uint64_t, 4> state_{};
};

}  // namespace corv
