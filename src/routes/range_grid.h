// The systems within a ship's range of a system, found through a grid of buckets as wide as the
// range, so that a lookup reads the 27 buckets around the system instead of every system.
//
// Within range means a rounded distance (stars/sector.h) of at most `range` cells. The grid is an
// array over the box the systems fill when that box holds few enough buckets, and a hash table
// of the filled buckets otherwise (far-flung systems of a hand-made file).
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "routes/route.h"
#include "stars/sector.h"

namespace corv {

class RangeGrid {
 public:
  // `range` must be 1 or more.
  RangeGrid(const std::vector<CellPosition3>& positions, std::int64_t range);

  // Calls fn(other, distance) for every other system within range of `system`, `distance` being
  // the exact distance between the two.
  template <typename Fn>
  void forEachWithin(std::uint32_t system, Fn&& fn) const;

 private:
  struct Entry {
    CellPosition3 position;
    std::uint32_t system;
  };
  struct Bucket {
    std::int64_t x, y, z;
    friend bool operator==(const Bucket&, const Bucket&) = default;
  };
  struct BucketHash {
    std::size_t operator()(const Bucket& b) const;
  };
  Bucket bucketOf(const CellPosition3& p) const;
  // The entries of bucket `b`: entries_[first, second).
  std::pair<std::uint32_t, std::uint32_t> entriesOf(const Bucket& b) const;
  void fillDense(const std::vector<CellPosition3>& positions);
  void fillHashed(const std::vector<CellPosition3>& positions);

  std::int64_t range_;
  std::int64_t bucketWidth_;
  std::vector<Entry> entries_;  // grouped by bucket
  const std::vector<CellPosition3>* positions_;
  // Dense: buckets numbered over the box low_ .. low_ + span_ - 1; bucket i holds
  // entries_[start_[i], start_[i + 1]).
  bool dense_ = false;
  Bucket low_{}, span_{};
  std::vector<std::uint32_t> start_;
  // Hashed: the filled buckets only.
  std::unordered_map<Bucket, std::pair<std::uint32_t, std::uint32_t>, BucketHash> hashed_;
};

template <typename Fn>
void RangeGrid::forEachWithin(std::uint32_t system, Fn&& fn) const {
  const CellPosition3& p = (*positions_)[system];
  const Bucket b = bucketOf(p);
  // Farther than this (squared) is out of range whatever the rounding; nearer, the distance is
  // rounded as roundedDistance() rounds it.
  const double reach = static_cast<double>(range_) + 1.0;
  const double farSquared = reach * reach;
  // A bucket beyond the 64-bit edge holds nothing; skipping it keeps the sums in range.
  Bucket near{};
  for (std::int64_t dx = -1; dx <= 1; ++dx) {
    if (__builtin_add_overflow(b.x, dx, &near.x)) continue;
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      if (__builtin_add_overflow(b.y, dy, &near.y)) continue;
      for (std::int64_t dz = -1; dz <= 1; ++dz) {
        if (__builtin_add_overflow(b.z, dz, &near.z)) continue;
        const auto [first, last] = entriesOf(near);
        for (std::uint32_t i = first; i < last; ++i) {
          const Entry& e = entries_[i];
          if (e.system == system) continue;
          const double dx = static_cast<double>(p[0]) - static_cast<double>(e.position[0]);
          const double dy = static_cast<double>(p[1]) - static_cast<double>(e.position[1]);
          const double dz = static_cast<double>(p[2]) - static_cast<double>(e.position[2]);
          const double squared = dx * dx + dy * dy + dz * dz;
          if (squared > farSquared) continue;
          const double d = std::sqrt(squared);
          if (shownLength(d) <= range_) fn(e.system, d);
        }
      }
    }
  }
}

}  // namespace corv
