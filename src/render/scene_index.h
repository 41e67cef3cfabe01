// A grid of buckets over a scene, so that a frame or a click touches only the systems and jumps
// near the area it looks at.
//
// Systems are bucketed by their group position, jumps by their first end; a jump longer than
// the bucket reach of generated jumps (loaded sectors may join any two systems) is kept in a
// short list that every query checks. Buckets are about 4 systems each on average.
//
// For frames that show much of a large map, the index also keeps, bucket by bucket, every
// star's centre with its type and every jump's ends as floats: such a frame reads them in one
// sweep instead of fetching each system's data from all over the scene. Building is linear in
// the scene; memory is about 4 bytes per system, 12 per star, 20 per jump and 12 per bucket.
//
// The index refers to its scene, which must outlive it and not change. Queries are const and
// may run on several threads at once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "map/scene.h"
#include "render/view_transform.h"

namespace corv {

// How far a system's symbol reaches from its group position, in layout units: the farthest
// edge of its stars' halos, and of the jets of "NS" and "BH".
double symbolRadius(const Scene& scene, std::size_t system);

// A star's centre (layout units, as floats) and its type, an index into Scene::types.
struct IndexedStar {
  float x = 0;
  float y = 0;
  std::uint32_t type = 0;
};

// A jump line's ends (layout units, as floats).
struct IndexedLine {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
};

class SceneIndex {
 public:
  explicit SceneIndex(const Scene& scene);

  // The systems whose group position lies in `rect` grown by `margin` on every side, in system
  // order (the order they are drawn in). Reuses `out`'s storage.
  void systemsNear(const LayoutRect& rect, double margin, std::vector<std::uint32_t>& out) const;

  // The jumps whose line's bounding box meets `rect`, in jump order. Reuses `out`'s storage.
  void jumpsIn(const LayoutRect& rect, std::vector<std::uint32_t>& out) const;

  // The stars of the systems whose group position lies in `rect` grown by `margin`, and some
  // beyond it, in runs in bucket order. Reuses `runs`' storage.
  void starsNear(const LayoutRect& rect, double margin,
                 std::vector<std::span<const IndexedStar>>& runs) const;

  // The jump lines of at least the jumps that jumpsIn finds, in runs in bucket order. Reuses
  // `runs`' storage.
  void linesNear(const LayoutRect& rect, std::vector<std::span<const IndexedLine>>& runs) const;

  // The largest symbolRadius of the scene.
  double maxSymbolRadius() const { return maxSymbolRadius_; }

  // The most bytes in any system's name.
  std::size_t longestName() const { return longestName_; }

  // The system nearest to `point` (layout units) among those whose symbol radius, or
  // `minRadius` when larger, reaches it; among equally near ones the one drawn last. Nothing
  // when none reaches.
  std::optional<std::size_t> hitTest(Point point, double minRadius) const;

  std::size_t memoryBytes() const;

 private:
  struct Grid {
    double left = 0.0;
    double top = 0.0;
    double bucket = 1.0;  // side of a bucket, layout units
    std::int64_t columns = 1;
    std::int64_t rows = 1;
  };
  struct BucketRange {
    std::int64_t column0, row0, column1, row1;
  };
  BucketRange bucketsOf(const LayoutRect& rect) const;
  std::size_t bucketOf(Point p) const;
  void indexStars();
  void indexLines();
  // Calls visit(first, last) for each row of buckets of `range`: the buckets first..last.
  template <typename Visit>
  void forEachRow(const BucketRange& range, Visit visit) const;

  const Scene& scene_;
  Grid grid_;
  std::vector<std::uint32_t> systemStart_;  // per bucket, into systems_; one more than buckets
  std::vector<std::uint32_t> systems_;
  std::vector<std::uint32_t> jumpStart_;
  std::vector<std::uint32_t> shortJumps_;
  std::vector<std::uint32_t> longJumps_;
  std::vector<std::uint32_t> starStart_;  // per bucket, into stars_
  std::vector<IndexedStar> stars_;
  std::vector<IndexedLine> shortLines_;  // in the order of shortJumps_
  std::vector<IndexedLine> longLines_;   // in the order of longJumps_
  double jumpReach_ = 0.0;               // the longest short jump's extent along x or y
  double maxSymbolRadius_ = 0.0;
  std::size_t longestName_ = 0;
};

// The system under the view point `at` (pixels) for a click or hover: hitTest at that map
// point, each symbol reaching at least kPickPixels so that a star drawn as a dot can be hit.
inline constexpr double kPickPixels = 4.0;
std::optional<std::size_t> systemAt(const SceneIndex& index, const ViewTransform& view, Point at);

}  // namespace corv
