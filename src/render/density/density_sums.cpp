/*
 * Adds up a scene's stars and jump lines in a flat array of square cells, stored row by row. Each
 * star, and each step along a line, passes one bounds check that turns a layout point into a cell
 * or into nothing, so whatever lies outside is dropped there. Coarser grids are merged from
 * finished cells, without going through the scene again.
 */
#include "render/density/density_sums.h"

#include <algorithm>
#include <cmath>

#include "render/star_sprites.h"

namespace corv {

DensitySums::DensitySums(double side, int columns, int rows)
    : side_(side),
      columns_(columns),
      rows_(rows),
      cells_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {}

DensitySums DensitySums::ofScene(const Scene& scene, double side, int columns, int rows,
                                 const std::function<void()>& poll) {
  constexpr std::size_t kPerPoll = 1 << 16;
  // Systems and jumps are counted separately, and the first call comes at index 65535, so a loop
  // with fewer items never polls.
  const auto tick = [&poll](std::size_t done) {
    if (poll && done % kPerPoll == kPerPoll - 1) poll();
  };
  DensitySums sums(side, columns, rows);
  std::vector<std::uint32_t> colours;
  for (const SceneStarType& type : scene.types)
    colours.push_back(starDotColour(type));
  for (std::size_t i = 0; i < scene.size(); ++i) {
    tick(i);
    const Point group = scene.groupPos(i);
    for (const SceneStar& star : scene.stars(i)) {
      const double shift = scene.types[star.type].size * scene.scale;
      sums.addStar({group.x + shift * star.dx, group.y + shift * star.dy}, colours[star.type]);
    }
  }
  const std::vector<SceneJump>& jumps = scene.jumps();
  for (std::size_t j = 0; j < jumps.size(); ++j) {
    tick(j);
    sums.addLine(scene.drawnPos(jumps[j].from), scene.drawnPos(jumps[j].to));
  }
  return sums;
}

DensityCell* DensitySums::cellAt(Point at) {
  // The bounds are tested before the cast, which cuts towards zero: with side 10, x = -5 gives
  // -0.5 and would otherwise land in column 0.
  const double column = at.x / side_;
  const double row = at.y / side_;
  // Also false for NaN.
  if (!(column >= 0 && column < columns_ && row >= 0 && row < rows_)) return nullptr;
  return &cells_[static_cast<std::size_t>(row) * columns_ + static_cast<std::size_t>(column)];
}

void DensitySums::addStar(Point at, std::uint32_t colour) {
  DensityCell* cell = cellAt(at);
  if (cell == nullptr) return;
  cell->red += (colour >> 16) & 0xff;
  cell->green += (colour >> 8) & 0xff;
  cell->blue += colour & 0xff;
  ++cell->stars;
}

void DensitySums::addLine(Point a, Point b) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (!std::isfinite(length)) return;
  // A line far longer than the grid (a loaded sector may join any two systems) is walked only
  // as finely as the grid's extent allows.
  const double extent = side_ * (columns_ + rows_);
  // With side 10, a line of length 100 takes 20 steps of 5. The cap keeps the count within 8 x
  // (columns + rows), so it fits an int.
  const double steps = std::ceil(std::min(length, 4 * extent) / (side_ / 2));
  const int count = std::max(1, static_cast<int>(steps));
  // Taken from the full length, not the capped one, so that the shares still add up to the line's
  // length.
  const auto share = static_cast<float>(length / count);
  for (int k = 0; k < count; ++k) {
    const double t = (k + 0.5) / count;
    DensityCell* cell = cellAt({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    if (cell != nullptr) cell->line += share;
  }
}

DensitySums DensitySums::halved() const {
  // Rounded up so that an odd last column has a place: of five columns, 0 and 1 go to 0, 2 and 3
  // to 1, and 4 alone to 2.
  DensitySums out(2 * side_, (columns_ + 1) / 2, (rows_ + 1) / 2);
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const DensityCell& from = at(column, row);
      DensityCell& to = out.cells_[static_cast<std::size_t>(row / 2) * out.columns_ +
                                   static_cast<std::size_t>(column / 2)];
      to.red += from.red;
      to.green += from.green;
      to.blue += from.blue;
      to.stars += from.stars;
      to.line += from.line;
    }
  }
  return out;
}

}  // namespace corv
