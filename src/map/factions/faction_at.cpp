/*
 * Maps a point in layout units to its grid cell and looks up that cell's owner in the territory,
 * yielding kNoFaction when there is no cell or no territory.
 */
#include "map/factions/faction_at.h"

#include <cmath>

namespace corv {
namespace {

constexpr double kCellSize = 150.0;
constexpr double kGridMargin = 75.0;

std::optional<std::int64_t> cellAlong(double layout) {
  // 75 gives cell 1 and 225 cell 2; flooring rather than truncating puts 74 in cell 0, not 1.
  const double cell = std::floor((layout - kGridMargin) / kCellSize) + 1.0;
  // Beyond this no map has cells, and the conversion below stays exact.
  constexpr double kFarthest = 1e15;
  // Must precede the cast, which is undefined for NaN and for values outside the integer's range.
  if (!std::isfinite(cell) || std::abs(cell) > kFarthest) return std::nullopt;
  return static_cast<std::int64_t>(cell);
}

}  // namespace

std::optional<CellPos> cellAtLayout(Point layout) {
  const std::optional<std::int64_t> x = cellAlong(layout.x);
  const std::optional<std::int64_t> y = cellAlong(layout.y);
  if (!x || !y) return std::nullopt;
  CellPos cell;
  cell.x = *x;
  cell.y = *y;
  return cell;
}

FactionId factionAtLayout(const FactionAreas& areas, Point layout) {
  if (areas.empty() || !areas.territory) return kNoFaction;
  const std::optional<CellPos> cell = cellAtLayout(layout);
  return cell ? areas.territory->ownerOf(cell->x, cell->y) : kNoFaction;
}

}  // namespace corv
