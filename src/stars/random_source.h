// The one source of randomness of a sector.
//
// Every random number is a uniform integer draw over an inclusive range. The real source is a
// 64-bit Mersenne Twister, seeded once per process (from the system's entropy, or from a given
// seed for reproducible runs). Its output is mapped to a range by our own unbiased rejection
// method, not by std::uniform_int_distribution, so one seed gives the same draws with every
// standard library and compiler.
//
// Tests substitute a scripted source that replays expected (range, value) draws.
#pragma once

#include <cstdint>
#include <random>

namespace corv {

class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // A uniform integer from `lo` to `hi`, both included. Requires lo <= hi.
  virtual std::int64_t draw(std::int64_t lo, std::int64_t hi) = 0;
};

class MersenneSource final : public RandomSource {
 public:
  explicit MersenneSource(std::uint64_t seed) : engine_(seed) {}

  // A seed taken from the system's entropy source.
  static std::uint64_t entropySeed();

  std::int64_t draw(std::int64_t lo, std::int64_t hi) override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace corv
