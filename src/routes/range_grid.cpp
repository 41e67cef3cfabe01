/*
 * Sorts system positions into cubic buckets so that a lookup gets one bucket's systems as a single
 * run of entries_. The constructor measures the box of filled buckets and chooses between an array
 * of offsets over that box and a hash map of sorted runs. entriesOf() hides which one is in use.
 * The grid keeps a pointer to the positions it was given, so that vector must outlive it and stay
 * unchanged.
 */
#include "routes/range_grid.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace corv {
namespace {

// Rounds down where C++ division truncates towards zero, which would merge the cells on both sides
// of 0 into one double-width bucket. With b = 10, -1 gives 0 with a remainder and so -1, while -10
// divides evenly and stays -1. Needs b above 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// More buckets than this per system would cost more memory than the systems themselves.
constexpr double kDenseBucketsPerSystem = 8.0;

}  // namespace

std::size_t RangeGrid::BucketHash::operator()(const Bucket& b) const {
  std::uint64_t h = static_cast<std::uint64_t>(b.x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(b.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(b.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
  return static_cast<std::size_t>(h);
}

RangeGrid::RangeGrid(const std::vector<CellPosition3>& positions, std::int64_t range)
    : range_(range), bucketWidth_(std::max<std::int64_t>(range, 1)), positions_(&positions) {
  // Without positions dense_ stays false and hashed_ empty, so entriesOf() answers with an empty
  // run.
  if (positions.empty()) return;
  Bucket low = bucketOf(positions[0]), high = low;
  for (const CellPosition3& p : positions) {
    const Bucket b = bucketOf(p);
    low = {std::min(low.x, b.x), std::min(low.y, b.y), std::min(low.z, b.z)};
    high = {std::max(high.x, b.x), std::max(high.y, b.y), std::max(high.z, b.z)};
  }
  // Worked out in double because the difference of two far-apart bucket numbers, or the product of
  // three widths, can overflow 64 bits.
  const auto width = [](std::int64_t lo, std::int64_t hi) {
    return static_cast<double>(hi) - static_cast<double>(lo) + 1;
  };
  const double buckets = width(low.x, high.x) * width(low.y, high.y) * width(low.z, high.z);
  // The fixed 4096 lets small sets use the array too: 10 systems may spread over 4176 buckets.
  if (buckets <= kDenseBucketsPerSystem * static_cast<double>(positions.size()) + 4096) {
    dense_ = true;
    low_ = low;
    span_ = {high.x - low.x + 1, high.y - low.y + 1, high.z - low.z + 1};
    fillDense(positions);
  } else {
    fillHashed(positions);
  }
}

RangeGrid::Bucket RangeGrid::bucketOf(const CellPosition3& p) const {
  return {floorDiv(p[0], bucketWidth_), floorDiv(p[1], bucketWidth_), floorDiv(p[2], bucketWidth_)};
}

std::pair<std::uint32_t, std::uint32_t> RangeGrid::entriesOf(const Bucket& b) const {
  if (dense_) {
    // Unsigned: a bucket left of the box wraps to a large number and fails the test too.
    const auto x = static_cast<std::uint64_t>(b.x) - static_cast<std::uint64_t>(low_.x);
    const auto y = static_cast<std::uint64_t>(b.y) - static_cast<std::uint64_t>(low_.y);
    const auto z = static_cast<std::uint64_t>(b.z) - static_cast<std::uint64_t>(low_.z);
    if (x >= static_cast<std::uint64_t>(span_.x) || y >= static_cast<std::uint64_t>(span_.y) ||
        z >= static_cast<std::uint64_t>(span_.z)) {
      return {0, 0};
    }
    // z runs fastest, and fillDense() must number the same way. With spans 2, 3, 4 the offsets (1,
    // 2, 3) give (1 * 3 + 2) * 4 + 3 = 23, the last of 24.
    const std::uint64_t i = (x * span_.y + y) * span_.z + z;
    return {start_[i], start_[i + 1]};
  }
  const auto found = hashed_.find(b);
  return found == hashed_.end() ? std::pair<std::uint32_t, std::uint32_t>{0, 0} : found->second;
}

void RangeGrid::fillDense(const std::vector<CellPosition3>& positions) {
  const auto indexOf = [&](const CellPosition3& p) {
    const Bucket b = bucketOf(p);
    return static_cast<std::size_t>(((b.x - low_.x) * span_.y + (b.y - low_.y)) * span_.z +
                                    (b.z - low_.z));
  };
  // A counting sort: each bucket is counted one slot late, so that the running sum turns counts 2,
  // 0, 1 into starts 0, 2, 2, 3.
  start_.assign(static_cast<std::size_t>(span_.x * span_.y * span_.z) + 1, 0);
  for (const CellPosition3& p : positions)
    ++start_[indexOf(p) + 1];
  for (std::size_t i = 1; i < start_.size(); ++i)
    start_[i] += start_[i - 1];
  entries_.resize(positions.size());
  std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
  for (std::uint32_t s = 0; s < positions.size(); ++s)
    entries_[next[indexOf(positions[s])]++] = {positions[s], s};
}

void RangeGrid::fillHashed(const std::vector<CellPosition3>& positions) {
  entries_.reserve(positions.size());
  for (std::uint32_t s = 0; s < positions.size(); ++s)
    entries_.push_back({positions[s], s});
  const auto key = [&](const Entry& e) {
    const Bucket b = bucketOf(e.position);
    return std::tuple(b.x, b.y, b.z);
  };
  // Stable, so systems keep their index order within a bucket, as they do in fillDense().
  std::stable_sort(entries_.begin(), entries_.end(),
                   [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
  for (std::uint32_t i = 0; i < entries_.size();) {
    const Bucket b = bucketOf(entries_[i].position);
    std::uint32_t end = i + 1;
    while (end < entries_.size() && bucketOf(entries_[end].position) == b)
      ++end;
    hashed_.emplace(b, std::pair{i, end});
    i = end;
  }
}

}  // namespace corv
