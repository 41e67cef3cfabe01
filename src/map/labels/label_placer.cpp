/*
 * Keeps boxes in a uniform grid over an area and tests a new box only against those stored in the
 * cells it meets. The constructor fixes the cell size and the grid's shape, and both storing and
 * testing find their cells through cellsOf, so boxes that overlap share a cell. Obstacles and
 * fixed labels are stored untested, while place stores a box only after isFree accepts it; add
 * them before the labels that should avoid them.
 */
#include "map/labels/label_placer.h"

#include <algorithm>
#include <cmath>

namespace corv {
namespace {

constexpr double kMaxCells = 1 << 18;

}  // namespace

LabelPlacer::LabelPlacer(const LabelBox& area, double cellSize, bool withinArea)
    : area_(area), withinArea_(withinArea), cellSize_(cellSize) {
  const double width = std::isfinite(area.right - area.left) ? area.right - area.left : 0.0;
  const double height = std::isfinite(area.bottom - area.top) ? area.bottom - area.top : 0.0;
  const double wide = std::max(width, 0.0);
  const double high = std::max(height, 0.0);
  // The negated test also catches NaN; the fallback size covers the whole area with one cell.
  if (!(cellSize_ > 0) || !std::isfinite(cellSize_)) cellSize_ = std::max({wide, high, 1.0});
  // Larger cells where the area would need too many: a grid of at most about kMaxCells.
  const double wanted = std::ceil(wide / cellSize_) * std::ceil(high / cellSize_);
  // The count falls with the square of the cell size, hence the root: a count of four times
  // kMaxCells makes the cells 2.02 times as large.
  if (wanted > kMaxCells) cellSize_ *= std::sqrt(wanted / kMaxCells) * 1.01;
  columns_ = static_cast<std::size_t>(std::max(1.0, std::ceil(wide / cellSize_)));
  rows_ = static_cast<std::size_t>(std::max(1.0, std::ceil(high / cellSize_)));
  cells_.resize(columns_ * rows_);
}

LabelPlacer::CellRange LabelPlacer::cellsOf(const LabelBox& box) const {
  const auto cell = [this](double at, double origin, std::size_t count) {
    const double index = std::floor((at - origin) / cellSize_);
    // NaN compares false both ways and lands on the first cell.
    if (!(index > 0)) return std::size_t{0};
    // Clamped before the cast, which is undefined for values out of range. With origin 0, cell
    // size 10 and 5 columns, 34 lands in column 3 and 70 in column 4.
    return static_cast<std::size_t>(std::min(index, static_cast<double>(count - 1)));
  };
  return {cell(box.left, area_.left, columns_), cell(box.top, area_.top, rows_),
          cell(box.right, area_.left, columns_), cell(box.bottom, area_.top, rows_)};
}

bool LabelPlacer::isFree(const LabelBox& box, std::uint32_t owner, bool overObstacles) {
  if (withinArea_ && !box.inside(area_)) return false;
  const CellRange range = cellsOf(box);
  for (std::size_t row = range.top; row <= range.bottom; ++row) {
    for (std::size_t column = range.left; column <= range.right; ++column) {
      for (const Kept& other : cells_[row * columns_ + column]) {
        if (!other.box.overlaps(box)) continue;
        // Boxes without an owner do not count as belonging together, so two of them still block
        // each other.
        if (owner != kNoOwner && other.owner == owner) continue;
        if (overObstacles && !other.label) continue;
        return false;
      }
    }
  }
  return true;
}

void LabelPlacer::keep(const LabelBox& box, std::uint32_t owner, bool label) {
  const CellRange range = cellsOf(box);
  for (std::size_t row = range.top; row <= range.bottom; ++row) {
    for (std::size_t column = range.left; column <= range.right; ++column)
      cells_[row * columns_ + column].push_back({box, owner, label});
  }
}

void LabelPlacer::addObstacle(const LabelBox& box, std::uint32_t owner) {
  if (box.right < box.left || box.bottom < box.top) return;
  keep(box, owner, false);
}

void LabelPlacer::addFixedLabel(const LabelBox& box) {
  if (box.right < box.left || box.bottom < box.top) return;
  keep(box, kNoOwner, true);
}

std::optional<std::size_t> LabelPlacer::place(std::span<const LabelBox> candidates,
                                              std::uint32_t owner, bool overObstacles) {
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    const LabelBox& box = candidates[c];
    if (!(box.left <= box.right && box.top <= box.bottom)) continue;  // also NaN
    if (!isFree(box, owner, overObstacles)) continue;
    // A placed label keeps all others away, its own star's other labels too.
    keep(box, kNoOwner, true);
    ++placed_;
    return c;
  }
  return std::nullopt;
}

}  // namespace corv
