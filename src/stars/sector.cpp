#include "stars/sector.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "common/error.h"

namespace corv {
namespace {

// Jumps reach below 15 cells, so two systems that are joined lie in the same or in neighbouring
// cubes of this width.
constexpr std::int64_t kBucketWidth = 15;
constexpr std::int64_t kJumpRange = 15;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct BucketKey {
  std::int64_t x, y, z;
  friend bool operator==(const BucketKey&, const BucketKey&) = default;
};

struct BucketHash {
  std::size_t operator()(const BucketKey& k) const {
    std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(k.y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(k.z) + 0x85157AF5ull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
  }
};

BucketKey bucketOf(const StarSystem& s) {
  return {floorDiv(s.x, kBucketWidth), floorDiv(s.y, kBucketWidth), floorDiv(s.z, kBucketWidth)};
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
  if (count > static_cast<double>(kMaxSystems)) {
    throw Error(
        Error::Kind::kTooLarge,
        fmt::format("a sector of {:.0f} systems is too large (at most {})", count, kMaxSystems));
  }
  return count > 0 ? static_cast<std::int64_t>(count) : 0;
}

std::vector<StarSystem> createSystems(const MapParameters& p, RandomSource& random,
                                      std::ostream& diagnostics, const ProgressFn& progress) {
  const std::int64_t count = systemCount(p);
  std::vector<StarSystem> systems;
  if (count == 0) return systems;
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
  if (progress) progress(total, total);
  return systems;
}

std::int64_t roundedDistance(const StarSystem& a, const StarSystem& b) {
  const double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
  const double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
  const double dz = static_cast<double>(a.z) - static_cast<double>(b.z);
  const double rounded = std::sqrt(dx * dx + dy * dy + dz * dz) + 0.5;
  // Only positions of a hand-edited file can be this far apart.
  constexpr double kLimit = 9.0e18;
  if (!(rounded < kLimit)) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(rounded);
}

std::vector<Jump> findJumps(const std::vector<StarSystem>& sList) {
  std::vector<const StarSystem*> hList;
  for (const auto& system : sList) {
    if (system.hasHabitable()) hList.push_back(&system);
  }

  // Each bucket holds positions in hList, ascending.
  std::unordered_map<BucketKey, std::vector<std::size_t>, BucketHash> buckets;
  buckets.reserve(hList.size());
  for (std::size_t i = 0; i < hList.size(); ++i)
    buckets[bucketOf(*hList[i])].push_back(i);

  std::vector<Jump> jumps;
  std::vector<std::size_t> partners;
  for (std::size_t i = 0; i < hList.size(); ++i) {
    const StarSystem& s1 = *hList[i];
    const BucketKey home = bucketOf(s1);
    partners.clear();
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const auto found = buckets.find({home.x + dx, home.y + dy, home.z + dz});
          if (found == buckets.end()) continue;
          const auto& members = found->second;
          for (auto j = std::upper_bound(members.begin(), members.end(), i); j != members.end();
               ++j) {
            if (roundedDistance(s1, *hList[*j]) < kJumpRange) partners.push_back(*j);
          }
        }
      }
    }
    std::sort(partners.begin(), partners.end());
    for (std::size_t j : partners)
      jumps.push_back({s1.name, hList[j]->name});
  }
  return jumps;
}

}  // namespace corv
