/*
 * Sorts a scene's systems, jumps and stars into the square buckets of a grid, so that a query
 * reads only the buckets near a rectangle. The constructor sizes the grid, counting-sorts systems
 * by group position and short jumps by their `from` end, then lays stars and line ends out as flat
 * arrays in the same order. Queries grow their rectangle, turn it into a bucket range and walk it
 * row by row, since neighbouring buckets of a row are contiguous in those arrays. Long jumps stay
 * out of the grid and are looked at in every jump query.
 */
#include "render/scene_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corv {
namespace {

// The smallest bucket side, in layout units; at 150, a jump counts as short up to 3000 along
// either axis.
constexpr double kCellSize = 150.0;
// Generated jumps are shorter than 15 cells; anything beyond 20 cells along x or y is long.
constexpr double kShortJumpReach = 20 * kCellSize;
constexpr double kSystemsPerBucket = 4.0;
// The jets reach from (0, 0) to about (3, -47.5) in symbol units, before their rotation.
constexpr double kJetReach = 48.0;

// Starts inside out, so the first point added sets all four sides; with no point added the sides
// stay infinite.
struct Bounds {
  double left = std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();
  void add(Point p) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
};

// Touching edges count, so the box of a vertical or horizontal jump, which has no width or height,
// can still meet a rectangle.
bool meets(const LayoutRect& a, const LayoutRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

LayoutRect grown(const LayoutRect& r, double margin) {
  return {r.left - margin, r.top - margin, r.right + margin, r.bottom + margin};
}

bool contains(const LayoutRect& r, Point p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Counting sort of `items` into buckets: start[b] .. start[b + 1] index the items of bucket b.
template <typename BucketOf>
void fillBuckets(std::size_t buckets, const std::vector<std::uint32_t>& items, BucketOf bucketOf,
                 std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& sorted) {
  // Counts go one slot late, so that summing turns them into starts: items in buckets 2, 0, 2 of
  // three give {0, 1, 0, 2}, then {0, 1, 1, 3}. The extra last entry lets start[b + 1] end the
  // last bucket too.
  start.assign(buckets + 1, 0);
  for (std::uint32_t item : items)
    ++start[bucketOf(item) + 1];
  for (std::size_t b = 0; b < buckets; ++b)
    start[b + 1] += start[b];
  // Write positions move in a copy, leaving `start` intact. Items keep their given order within a
  // bucket.
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  sorted.resize(items.size());
  for (std::uint32_t item : items)
    sorted[next[bucketOf(item)]++] = item;
}

}  // namespace

// The distance from the group position that covers the system's farthest-reaching star, in layout
// units; 0 without stars. At size 0.1 and offset (30, 40), a star lies 5 out and reaches 10
// further, so 15 times the scale; with jets it is 5 + 48.
double symbolRadius(const Scene& scene, std::size_t system) {
  double reach = 0.0;
  for (const SceneStar& star : scene.stars(system)) {
    const SceneStarType& type = scene.types[star.type];
    const double fromCentre = type.size * std::hypot(star.dx, star.dy);
    const double own = std::max(100 * type.size, type.jets ? kJetReach : 0.0);
    reach = std::max(reach, fromCentre + own);
  }
  return reach * scene.scale;
}

SceneIndex::SceneIndex(const Scene& scene) : scene_(scene) {
  Bounds bounds;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    // Systems are bucketed by group position and jumps by drawn position, so the grid has to span
    // both.
    bounds.add(scene.groupPos(i));
    bounds.add(scene.drawnPos(i));
    maxSymbolRadius_ = std::max(maxSymbolRadius_, symbolRadius(scene, i));
    longestName_ = std::max(longestName_, scene.name(i).size());
  }
  if (!scene.empty()) {
    // The added 1 keeps the area above zero when all systems share a row, a column or a point.
    const double width = bounds.right - bounds.left + 1;
    const double height = bounds.bottom - bounds.top + 1;
    const double count = static_cast<double>(scene.size());
    double bucket = std::max(kCellSize, std::sqrt(width * height * kSystemsPerBucket / count));
    // Sectors spread thinly along one line need larger buckets to stay within a bucket count
    // proportional to the systems.
    while ((std::floor(width / bucket) + 1) * (std::floor(height / bucket) + 1) > 2 * count + 16)
      bucket *= 2;
    grid_ = {bounds.left, bounds.top, bucket,
             static_cast<std::int64_t>(std::floor(width / bucket)) + 1,
             static_cast<std::int64_t>(std::floor(height / bucket)) + 1};
  }
  const auto buckets = static_cast<std::size_t>(grid_.columns * grid_.rows);

  std::vector<std::uint32_t> all(scene.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i] = static_cast<std::uint32_t>(i);
  fillBuckets(
      buckets, all, [&](std::uint32_t i) { return bucketOf(scene.groupPos(i)); }, systemStart_,
      systems_);

  std::vector<std::uint32_t> shortOnes;
  const std::vector<SceneJump>& jumps = scene.jumps();
  for (std::size_t j = 0; j < jumps.size(); ++j) {
    const Point a = scene.drawnPos(jumps[j].from);
    const Point b = scene.drawnPos(jumps[j].to);
    // The larger of the two axis gaps, because queries grow their rectangle by the same amount
    // along both axes.
    const double reach = std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
    if (reach <= kShortJumpReach) {
      shortOnes.push_back(static_cast<std::uint32_t>(j));
      // Queries grow by the longest short jump found rather than by the limit. A long jump would
      // widen that margin for every query, hence its separate list.
      jumpReach_ = std::max(jumpReach_, reach);
    } else {
      longJumps_.push_back(static_cast<std::uint32_t>(j));
    }
  }
  fillBuckets(
      buckets, shortOnes, [&](std::uint32_t j) { return bucketOf(scene.drawnPos(jumps[j].from)); },
      jumpStart_, shortJumps_);
  // Both passes follow the bucket order of `systems_` and `shortJumps_`, so they have to come
  // after the sorts above.
  indexStars();
  indexLines();
}

// Builds `starStart_` bucket for bucket alongside `systemStart_`. With system starts {0, 1, 1, 3}
// and systems of 2, 1 and 3 stars, the star starts become {0, 2, 2, 6}.
void SceneIndex::indexStars() {
  starStart_.assign(systemStart_.size(), 0);
  stars_.reserve(scene_.starCount());
  std::size_t bucket = 0;
  for (std::size_t k = 0; k < systems_.size(); ++k) {
    // Steps over empty buckets as well, giving each the star count so far as its start.
    while (systemStart_[bucket + 1] <= k)
      starStart_[++bucket] = static_cast<std::uint32_t>(stars_.size());
    const std::uint32_t i = systems_[k];
    const Point group = scene_.groupPos(i);
    for (const SceneStar& star : scene_.stars(i)) {
      const double shift = scene_.types[star.type].size * scene_.scale;
      // A star is filed under its system's bucket though its own position may fall in another, so
      // the margin given to starsNear has to cover that offset.
      stars_.push_back({static_cast<float>(group.x + shift * star.dx),
                        static_cast<float>(group.y + shift * star.dy), star.type});
    }
  }
  // Fills in the empty buckets at the end and the closing entry that ends the last bucket.
  while (bucket + 1 < starStart_.size())
    starStart_[++bucket] = static_cast<std::uint32_t>(stars_.size());
}

// Lines keep the order of `shortJumps_`, so `jumpStart_` indexes both arrays.
void SceneIndex::indexLines() {
  const auto lineOf = [this](std::uint32_t j) {
    const Point a = scene_.drawnPos(scene_.jumps()[j].from);
    const Point b = scene_.drawnPos(scene_.jumps()[j].to);
    return IndexedLine{static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                       static_cast<float>(b.y)};
  };
  shortLines_.reserve(shortJumps_.size());
  for (std::uint32_t j : shortJumps_)
    shortLines_.push_back(lineOf(j));
  for (std::uint32_t j : longJumps_)
    longLines_.push_back(lineOf(j));
}

template <typename Visit>
void SceneIndex::forEachRow(const BucketRange& range, Visit visit) const {
  // A rectangle beside the grid can have valid rows but no columns; without this test `visit`
  // would get a first bucket after its last.
  if (range.column0 > range.column1) return;
  for (std::int64_t row = range.row0; row <= range.row1; ++row) {
    visit(static_cast<std::size_t>(row * grid_.columns + range.column0),
          static_cast<std::size_t>(row * grid_.columns + range.column1));
  }
}

// Gives one run per bucket row, unfiltered: whole buckets are returned, so stars outside the grown
// rectangle may be among them. The spans point into `stars_`.
void SceneIndex::starsNear(const LayoutRect& rect, double margin,
                           std::vector<std::span<const IndexedStar>>& runs) const {
  runs.clear();
  forEachRow(bucketsOf(grown(rect, margin)), [&](std::size_t first, std::size_t last) {
    runs.emplace_back(stars_.data() + starStart_[first], starStart_[last + 1] - starStart_[first]);
  });
}

void SceneIndex::linesNear(const LayoutRect& rect,
                           std::vector<std::span<const IndexedLine>>& runs) const {
  runs.clear();
  forEachRow(bucketsOf(grown(rect, jumpReach_)), [&](std::size_t first, std::size_t last) {
    runs.emplace_back(shortLines_.data() + jumpStart_[first],
                      jumpStart_[last + 1] - jumpStart_[first]);
  });
  // Long lines come last as a run of their own, whatever the rectangle, even when it is refused or
  // misses the grid.
  runs.emplace_back(longLines_);
}

// Points beyond the grid go to its edge buckets. With bucket side 200, five columns and the grid
// starting at (0, 0), point (450, 250) is in column 2 of row 1, bucket 7.
std::size_t SceneIndex::bucketOf(Point p) const {
  const auto at = [this](double value, double start, std::int64_t count) {
    const double bucket = std::floor((value - start) / grid_.bucket);
    return static_cast<std::int64_t>(std::clamp(bucket, 0.0, static_cast<double>(count - 1)));
  };
  return static_cast<std::size_t>(at(p.y, grid_.top, grid_.rows) * grid_.columns +
                                  at(p.x, grid_.left, grid_.columns));
}

SceneIndex::BucketRange SceneIndex::bucketsOf(const LayoutRect& rect) const {
  // Also refuses NaN.
  if (!(rect.left <= rect.right && rect.top <= rect.bottom)) return {0, 0, -1, -1};
  // Clamping before the cast keeps huge or infinite coordinates within the integer's range. The
  // limits lie one bucket outside the grid, so a rectangle right of five columns gives 5 to 5, cut
  // below to the empty range 5 to 4; clamping to 4 would wrongly pick the last column.
  const auto at = [this](double value, double start, std::int64_t count) {
    const double bucket = std::floor((value - start) / grid_.bucket);
    return static_cast<std::int64_t>(std::clamp(bucket, -1.0, static_cast<double>(count)));
  };
  BucketRange range{at(rect.left, grid_.left, grid_.columns), at(rect.top, grid_.top, grid_.rows),
                    at(rect.right, grid_.left, grid_.columns),
                    at(rect.bottom, grid_.top, grid_.rows)};
  range.column0 = std::max<std::int64_t>(range.column0, 0);
  range.row0 = std::max<std::int64_t>(range.row0, 0);
  range.column1 = std::min(range.column1, grid_.columns - 1);
  range.row1 = std::min(range.row1, grid_.rows - 1);
  return range;
}

// Finds the systems whose group position lies in the grown rectangle, in ascending order on either
// path.
void SceneIndex::systemsNear(const LayoutRect& rect, double margin,
                             std::vector<std::uint32_t>& out) const {
  out.clear();
  const LayoutRect area = grown(rect, margin);
  const BucketRange range = bucketsOf(area);
  if (range.column0 > range.column1 || range.row0 > range.row1) return;
  const auto buckets = (range.column1 - range.column0 + 1) * (range.row1 - range.row0 + 1);
  // True when the range holds over half the buckets: of 100, from 51 on.
  if (2 * buckets > grid_.columns * grid_.rows) {
    // Most of the map: one pass in order beats gathering and sorting.
    for (std::size_t i = 0; i < scene_.size(); ++i) {
      if (contains(area, scene_.groupPos(i))) out.push_back(static_cast<std::uint32_t>(i));
    }
    return;
  }
  for (std::int64_t row = range.row0; row <= range.row1; ++row) {
    const auto first = static_cast<std::size_t>(row * grid_.columns + range.column0);
    const auto last = static_cast<std::size_t>(row * grid_.columns + range.column1);
    for (std::uint32_t k = systemStart_[first]; k < systemStart_[last + 1]; ++k) {
      if (contains(area, scene_.groupPos(systems_[k]))) out.push_back(systems_[k]);
    }
  }
  // Buckets were read row by row, so the scene's order has to be restored.
  std::sort(out.begin(), out.end());
}

void SceneIndex::jumpsIn(const LayoutRect& rect, std::vector<std::uint32_t>& out) const {
  out.clear();
  const std::vector<SceneJump>& jumps = scene_.jumps();
  const auto keepIfMeets = [&](std::uint32_t j) {
    const Point a = scene_.drawnPos(jumps[j].from);
    const Point b = scene_.drawnPos(jumps[j].to);
    const LayoutRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                         std::max(a.y, b.y)};
    // Compares bounding boxes only: a diagonal jump that passes a corner of `rect` without
    // crossing it is kept too.
    if (meets(box, rect)) out.push_back(j);
  };
  // Jumps are filed by their `from` end alone. Growing by the longest short jump reaches those
  // that start outside `rect` but extend into it.
  const BucketRange range = bucketsOf(grown(rect, jumpReach_));
  for (std::int64_t row = range.row0; row <= range.row1; ++row) {
    if (range.column0 > range.column1) break;
    const auto first = static_cast<std::size_t>(row * grid_.columns + range.column0);
    const auto last = static_cast<std::size_t>(row * grid_.columns + range.column1);
    for (std::uint32_t k = jumpStart_[first]; k < jumpStart_[last + 1]; ++k)
      keepIfMeets(shortJumps_[k]);
  }
  for (std::uint32_t j : longJumps_)
    keepIfMeets(j);
  std::sort(out.begin(), out.end());
}

std::optional<std::size_t> SceneIndex::hitTest(Point point, double minRadius) const {
  // No symbol is larger than this, so the search cannot miss a system whose symbol covers the
  // point.
  const double reach = std::max(maxSymbolRadius_, minRadius);
  std::vector<std::uint32_t> near;
  systemsNear({point.x, point.y, point.x, point.y}, reach, near);
  std::optional<std::size_t> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::uint32_t i : near) {
    const Point centre = scene_.groupPos(i);
    const double distance = std::hypot(point.x - centre.x, point.y - centre.y);
    // Each system is hit within its own radius, or `minRadius` if that is larger. As `near`
    // ascends, `<=` gives a tie to the higher index.
    if (distance <= std::max(symbolRadius(scene_, i), minRadius) && distance <= bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// Counts capacity, not size, so reserved but unused room is included; the scene itself is not.
std::size_t SceneIndex::memoryBytes() const {
  return 4 * (systemStart_.capacity() + systems_.capacity() + jumpStart_.capacity() +
              shortJumps_.capacity() + longJumps_.capacity() + starStart_.capacity()) +
         sizeof(IndexedStar) * stars_.capacity() +
         sizeof(IndexedLine) * (shortLines_.capacity() + longLines_.capacity());
}

// Dividing by the scale keeps the pick distance constant on screen: at scale 0.5 it spans twice as
// many layout units. A zero, negative, infinite or NaN scale finds nothing.
std::optional<std::size_t> systemAt(const SceneIndex& index, const ViewTransform& view, Point at) {
  if (!(view.scale > 0) || !std::isfinite(view.scale)) return std::nullopt;
  return index.hitTest(view.toLayout(at), kPickPixels / view.scale);
}

}  // namespace corv
