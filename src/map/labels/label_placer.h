// Places labels (names, distances) so that none covers another: each label has a few candidate
// boxes, tried in the order given, and takes the first that is free; a label with no free
// candidate is left out.
//
// Labels are placed one at a time, in the order the caller asks: the caller decides priority by
// that order (see scene_labels.h). A box is free when it overlaps no label placed before and no
// obstacle of another owner (a star's disc does not keep its own name away), and, when the
// placer keeps labels within its area, lies wholly inside the area.
//
// Boxes are kept in a grid of cells over the area, so that a test touches only the boxes near
// it: placing n labels of about the grid's cell size costs about O(n). Boxes beyond the area
// are kept in its border cells, which stays correct but slower when many lie far outside.
// All coordinates are in one unit of the caller's choice (layout units, page points, pixels).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corv {

struct LabelBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  // Whether the two boxes share some area; boxes that only touch do not overlap.
  bool overlaps(const LabelBox& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool inside(const LabelBox& area) const {
    return left >= area.left && right <= area.right && top >= area.top && bottom <= area.bottom;
  }
};

// The owner of a box that keeps every label away (a selection ring, a label).
inline constexpr std::uint32_t kNoOwner = UINT32_MAX;

// A box that no label of another owner may overlap.
struct LabelObstacle {
  LabelBox box;
  std::uint32_t owner = kNoOwner;
};

class LabelPlacer {
 public:
  // A placer over `area`, with grid cells about `cellSize` across (made larger when the area
  // would need more than about 2^18 cells). `withinArea`: whether a label must lie wholly inside
  // the area (a poster page), or may reach past it (a view, which clips).
  // Precondition: cellSize > 0; an area without extent is given one cell.
  LabelPlacer(const LabelBox& area, double cellSize, bool withinArea);

  // A box that no label of another owner may overlap.
  void addObstacle(const LabelBox& box, std::uint32_t owner = kNoOwner);
  // A label that keeps its place (a z label): no label may overlap it.
  void addFixedLabel(const LabelBox& box);

  // Places the first free box of `candidates`, owned by `owner`, and returns its index; nullopt
  // when none is free, and then nothing is kept. A placed label keeps every later label away.
  // `overObstacles`: whether the label may cover obstacles (never another label), for a label
  // that must show.
  std::optional<std::size_t> place(std::span<const LabelBox> candidates,
                                   std::uint32_t owner = kNoOwner, bool overObstacles = false);

  std::size_t placedCount() const { return placed_; }

 private:
  struct Kept {
    LabelBox box;
    std::uint32_t owner;
    bool label;
  };
  struct CellRange {
    std::size_t left, top, right, bottom;  // inclusive
  };
  CellRange cellsOf(const LabelBox& box) const;
  bool isFree(const LabelBox& box, std::uint32_t owner, bool overObstacles);
  void keep(const LabelBox& box, std::uint32_t owner, bool label);

  LabelBox area_;
  bool withinArea_;
  double cellSize_;
  std::size_t columns_;
  std::size_t rows_;
  // Each cell holds a copy of every box that meets it: a test reads one short array per cell.
  std::vector<std::vector<Kept>> cells_;
  std::size_t placed_ = 0;
};

}  // namespace corv
