// How much of a map lies in each cell of a grid of square cells: the stars, their colours added
// up, and the length of the jump lines.
//
// A view that shows more systems than it has pixels cannot draw them one by one and stay
// legible: a dot per star saturates into noise. Its picture is drawn from these sums instead
// (density_pyramid.h), where a cell holds what a pixel of the view covers.
//
// The grid's cell (0, 0) has its top left corner at layout (0, 0); cell (c, r) covers
// [c x side, (c + 1) x side) across and likewise down. Whatever falls outside the grid is not
// counted. Memory is 20 bytes per cell.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "map/scene.h"
#include "stars/star_system.h"

namespace corv {

struct DensityCell {
  std::uint32_t red = 0;  // the stars' colours summed, 0 to 255 a star
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
  std::uint32_t stars = 0;
  float line = 0.0f;  // length of jump line within the cell, layout units
};

class DensitySums {
 public:
  // An empty grid of `columns` x `rows` cells of `side` layout units. Requires side > 0 and
  // columns and rows at least 1.
  DensitySums(double side, int columns, int rows);

  // The stars of every system of `scene` at their centres, each in its colour seen from afar
  // (starDotColour), and every jump line. `poll`, when set, is called every few ten thousand
  // systems or jumps; what it throws stops the work.
  static DensitySums ofScene(const Scene& scene, double side, int columns, int rows,
                             const std::function<void()>& poll = {});

  // One star at `at` of colour `colour` (0xRRGGBB; higher bits are ignored).
  void addStar(Point at, std::uint32_t colour);

  // The line a-b: each cell gets about the length of the line within it (the line is walked in
  // steps of at most half a cell, each step counted in the cell of its middle).
  void addLine(Point a, Point b);

  // The grid of cells twice as wide over the same origin, each the sum of the four it covers
  // (an odd last column or row is half of the new one, the rest lying outside).
  DensitySums halved() const;

  double side() const { return side_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const DensityCell& at(int column, int row) const {
    return cells_[static_cast<std::size_t>(row) * columns_ + column];
  }
  const std::vector<DensityCell>& cells() const { return cells_; }

 private:
  DensityCell* cellAt(Point at);

  double side_;
  int columns_;
  int rows_;
  std::vector<DensityCell> cells_;
};

}  // namespace corv
