/*
 * Works out how many systems a sector holds, creates them, and joins the habitable ones that lie
 * close together. The jump search files each habitable system under a cube of cells, sorts the
 * entries by cube and compares a system only with those in its own and the 26 adjoining cubes.
 * Jumps stay pairs of list places until namedJumps turns them into names, so the system list must
 * keep its order between the two steps.
 */
#include "stars/sector.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "common/error.h"
#include "common/hash.h"

namespace corv {
namespace {

// Jumps reach below 15 cells, so two systems that are joined lie in the same or in neighbouring
// cubes of this width.
constexpr std::int64_t kBucketWidth = 15;
// Compared strictly with the rounded distance, so the true limit is 14.5 cells: an offset of (14,
// 3, 0) is 14.32 long, rounds to 14 and is joined, while (14, 4, 0) at 14.56 rounds to 15 and is
// not. Raising this without widening the buckets can put partners outside the cubes searched.
constexpr std::int64_t kJumpRange = 15;

// Division rounding toward minus infinity. Plain division truncates toward zero and would put
// -14..14 into one bucket 29 cells wide; here -1 by 15 gives -1 and 14 by 15 gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct Position {
  std::int64_t x, y, z;
};

struct BucketKey {
  std::int64_t x, y, z;
  // Orders by x, then y, then z for the bucket sort; the equality that comes with it serves the
  // hash map.
  friend auto operator<=>(const BucketKey&, const BucketKey&) = default;
};

struct BucketHash {
  std::size_t operator()(const BucketKey& k) const {
    return hashCombine(hashCombine(hashCombine(0, static_cast<std::uint64_t>(k.x)),
                                   static_cast<std::uint64_t>(k.y)),
                       static_cast<std::uint64_t>(k.z));
  }
};

BucketKey bucketOf(const Position& p) {
  return {floorDiv(p.x, kBucketWidth), floorDiv(p.y, kBucketWidth), floorDiv(p.z, kBucketWidth)};
}

// Calls visit for 27 buckets, home included. The additions cannot overflow, because bucketOf has
// already divided the coordinates by 15.
template <typename Visit>
void forEachNeighbour(const BucketKey& home, Visit visit) {
  for (std::int64_t dx = -1; dx <= 1; ++dx) {
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      for (std::int64_t dz = -1; dz <= 1; ++dz)
        visit({home.x + dx, home.y + dy, home.z + dz});
    }
  }
}

// A habitable system: its bucket, position, place among the habitable systems, and place in the
// system list.
struct Entry {
  BucketKey bucket;
  Position pos;
  std::size_t order;
  std::uint32_t place;
};

// Where each bucket's entries stand in the sorted entry list, as [begin, end). A dense array over
// the buckets' bounding box when that box is small (a generated sector), which saves a hash
// lookup with its cache misses per neighbour; a hash map otherwise (far-flung loaded positions).
class BucketIndex {
 public:
  using Range = std::pair<std::size_t, std::size_t>;

  explicit BucketIndex(const std::vector<Entry>& sorted) {
    // Without entries dense_ stays false and the map stays empty, so find answers with an empty
    // range.
    if (sorted.empty()) return;
    lo_ = hi_ = sorted.front().bucket;
    for (const Entry& e : sorted) {
      lo_ = {std::min(lo_.x, e.bucket.x), std::min(lo_.y, e.bucket.y), std::min(lo_.z, e.bucket.z)};
      hi_ = {std::max(hi_.x, e.bucket.x), std::max(hi_.y, e.bucket.y), std::max(hi_.z, e.bucket.z)};
    }
    dense_ = denseSize(sorted.size());
    if (dense_) cells_.assign(sizeX_ * sizeY_ * sizeZ_, Range{0, 0});
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      Range& range = dense_ ? cells_[cellOf(sorted[k].bucket)]
                            : sparse_.try_emplace(sorted[k].bucket, k, k).first->second;
      // The first entry of a bucket finds an empty range and starts it at k; later ones only move
      // its end. Entries 5 and 6 of one bucket give [5, 6), then [5, 7). This needs equal buckets
      // to stand side by side, hence the sorted input.
      if (range.first == range.second) range = {k, k};
      range.second = k + 1;
    }
  }

  Range find(const BucketKey& key) const {
    if (dense_) {
      // The neighbour of a bucket at the edge of the box can lie outside it, where cellOf would
      // compute a wrong cell.
      if (key.x < lo_.x || key.x > hi_.x || key.y < lo_.y || key.y > hi_.y || key.z < lo_.z ||
          key.z > hi_.z) {
        return {0, 0};
      }
      return cells_[cellOf(key)];
    }
    const auto found = sparse_.find(key);
    return found == sparse_.end() ? Range{0, 0} : found->second;
  }

 private:
  // Sets the box's extent and says whether a dense array of it is worth having.
  bool denseSize(std::size_t entries) {
    constexpr std::uint64_t kMaxCellsPerEntry = 64;
    // The limit grows with the entries: 32 of them allow 64 x 32 + 4096 = 6144 cells.
    const std::uint64_t limit = kMaxCellsPerEntry * entries + 4096;
    const auto extent = [](std::int64_t lo, std::int64_t hi) {
      return static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    };
    sizeX_ = extent(lo_.x, hi_.x);
    sizeY_ = extent(lo_.y, hi_.y);
    sizeZ_ = extent(lo_.z, hi_.z);
    // Each extent is tested before it is multiplied, so a huge one is refused before it can wrap a
    // product round to a small number.
    return sizeX_ <= limit && sizeY_ <= limit && sizeZ_ <= limit && sizeX_ * sizeY_ <= limit &&
           sizeX_ * sizeY_ * sizeZ_ <= limit;
  }

  std::size_t cellOf(const BucketKey& key) const {
    const auto offset = [](std::int64_t v, std::int64_t lo) {
      return static_cast<std::uint64_t>(v) - static_cast<std::uint64_t>(lo);
    };
    // x runs fastest, then y, then z. In a box of 2 x 2 x 2 buckets the offsets (1, 0, 1) give (1
    // x 2 + 0) x 2 + 1 = 5. The key must lie inside the box.
    return (offset(key.z, lo_.z) * sizeY_ + offset(key.y, lo_.y)) * sizeX_ + offset(key.x, lo_.x);
  }

  BucketKey lo_{}, hi_{};
  std::uint64_t sizeX_ = 0, sizeY_ = 0, sizeZ_ = 0;
  bool dense_ = false;
  std::vector<Range> cells_;
  std::unordered_map<BucketKey, Range, BucketHash> sparse_;
};

std::int64_t roundedDistanceBetween(const Position& a, const Position& b) {
  // Converted before subtracting, since the difference of two far-apart 64-bit integers can
  // overflow.
  const double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
  const double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
  const double dz = static_cast<double>(a.z) - static_cast<double>(b.z);
  const double rounded = std::sqrt(dx * dx + dy * dy + dz * dz) + 0.5;
  // Only positions of a hand-edited file can be this far apart.
  constexpr double kLimit = 9.0e18;
  // Converting a double beyond the 64-bit range to an integer is undefined, so such pairs get the
  // largest value, which is well outside jump range.
  if (!(rounded < kLimit)) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(rounded);
}

// The box volume, exact while it fits 64 bits and approximate beyond (where any positive density
// makes far too many systems anyway).
double boxVolume(const MapParameters& p) {
  const std::int64_t layers = 1 + p.maxZ - p.minZ;
  std::int64_t area = 0;
  std::int64_t volume = 0;
  if (!__builtin_mul_overflow(p.maxX, p.maxY, &area) &&
      !__builtin_mul_overflow(area, layers, &volume)) {
    return static_cast<double>(volume);
  }
  return static_cast<double>(p.maxX) * static_cast<double>(p.maxY) * static_cast<double>(layers);
}

}  // namespace

std::int64_t systemCount(const MapParameters& p) {
  if (!std::isfinite(p.stellarDensity) || p.stellarDensity < 0) {
    throw Error(Error::Kind::kInvalidValue, "the stellar density must be a number of 0 or more", {},
                fmt::format("{}", p.stellarDensity));
  }
  // std::nearbyint rounds halves to even in the default rounding mode.
  const double count = std::nearbyint(boxVolume(p) * p.stellarDensity);
  // Tested while still a double, because the count may exceed what the 64-bit result can hold.
  if (count > static_cast<double>(kMaxSystems)) {
    throw Error(
        Error::Kind::kTooLarge,
        fmt::format("a sector of {:.0f} systems is too large (at most {})", count, kMaxSystems));
  }
  // A negative product, as from a single inverted range, counts as no systems.
  return count > 0 ? static_cast<std::int64_t>(count) : 0;
}

std::vector<StarSystem> createSystems(const MapParameters& p, RandomSource& random,
                                      std::ostream& diagnostics, const ProgressFn& progress) {
  const std::int64_t count = systemCount(p);
  std::vector<StarSystem> systems;
  if (count == 0) return systems;
  // A positive count does not prove the ranges: maxX and maxY of -20 multiply to 400, which with
  // 20 layers at density 0.004 still gives 32 systems.
  if (p.maxX < 1 || p.maxY < 1 || p.minZ > p.maxZ) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("cannot place {} systems in a sector of x 1..{}, y 1..{}, z {}..{}",
                            count, p.maxX, p.maxY, p.minZ, p.maxZ));
  }
  const auto total = static_cast<std::uint64_t>(count);
  systems.reserve(total);
  constexpr std::uint64_t kProgressStep = 1 << 16;
  for (std::uint64_t i = 0; i < total; ++i) {
    systems.emplace_back(p, random, diagnostics);
    if (progress && (i + 1) % kProgressStep == 0) progress(i + 1, total);
  }
  // Reports completion also when the count is no multiple of the step; for an exact multiple the
  // final report comes twice.
  if (progress) progress(total, total);
  return systems;
}

std::int64_t roundedDistance(const StarSystem& a, const StarSystem& b) {
  return roundedDistanceBetween({a.x, a.y, a.z}, {b.x, b.y, b.z});
}

std::int64_t roundedDistance(const CellPosition3& a, const CellPosition3& b) {
  return roundedDistanceBetween({a[0], a[1], a[2]}, {b[0], b[1], b[2]});
}

std::vector<IndexedJump> findIndexedJumps(const std::vector<StarSystem>& sList,
                                          const ProgressFn& progress) {
  // Places are kept in 32 bits, and the cast below would cut those of a longer list.
  if (sList.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw Error(Error::Kind::kTooLarge,
                fmt::format("a sector of {} systems is too large to join by jumps", sList.size()));
  }
  const auto report = [&progress](std::size_t done, std::size_t total) {
    if (progress) progress(done, total);
  };
  // The habitable systems with their positions inline, grouped by bucket and, within a bucket,
  // in list order: the inner loop then reads contiguous memory instead of chasing systems.
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < sList.size(); ++i) {
    const StarSystem& system = sList[i];
    if (!system.hasHabitable()) continue;
    const Position pos{system.x, system.y, system.z};
    entries.push_back({bucketOf(pos), pos, entries.size(), static_cast<std::uint32_t>(i)});
  }
  report(0, entries.size());
  // Only this copy is sorted. The original stays in list order, so that an entry's order is also
  // its index there.
  std::vector<Entry> byBucket = entries;
  // Stability keeps order rising within a bucket, which the binary search below relies on.
  std::stable_sort(byBucket.begin(), byBucket.end(),
                   [](const Entry& a, const Entry& b) { return a.bucket < b.bucket; });
  report(0, entries.size());
  const BucketIndex index(byBucket);
  report(0, entries.size());

  std::vector<IndexedJump> jumps;
  std::vector<std::size_t> partners;
  for (const Entry& e : entries) {
    if (e.order % kJumpProgressStep == 0) report(e.order, entries.size());
    partners.clear();
    forEachNeighbour(e.bucket, [&](const BucketKey& key) {
      const auto [begin, end] = index.find(key);
      auto first = byBucket.begin() + static_cast<std::ptrdiff_t>(begin);
      auto last = byBucket.begin() + static_cast<std::ptrdiff_t>(end);
      // Skips the system itself and those before it, so a pair is found once, from its earlier
      // system: for order 7 in a bucket holding 2, 7 and 9, only 9 remains.
      first = std::upper_bound(first, last, e.order,
                               [](std::size_t order, const Entry& o) { return order < o.order; });
      for (; first != last; ++first) {
        if (roundedDistanceBetween(e.pos, first->pos) < kJumpRange)
          partners.push_back(first->order);
      }
    });
    // Partners arrive bucket by bucket; sorting them puts the jumps of one system back in list
    // order.
    std::sort(partners.begin(), partners.end());
    for (std::size_t j : partners)
      jumps.push_back({e.place, entries[j].place});
  }
  report(entries.size(), entries.size());
  return jumps;
}

std::vector<Jump> namedJumps(const std::vector<IndexedJump>& jumps,
                             const std::vector<StarSystem>& sList) {
  std::vector<Jump> named;
  named.reserve(jumps.size());
  for (const IndexedJump& jump : jumps)
    named.push_back({sList[jump.first].name, sList[jump.second].name});
  return named;
}

std::vector<Jump> findJumps(const std::vector<StarSystem>& sList, const ProgressFn& progress) {
  return namedJumps(findIndexedJumps(sList, progress), sList);
}

}  // namespace corv
