#include "shell/factions/territory_label.h"

#include <cmath>

namespace corv {
namespace {

constexpr double kCellUnits = 150.0;
// Beyond this a cell number means nothing to a map and would not fit the conversion.
constexpr double kFarthestCell = 1e15;

std::int64_t cellNumber(double units) {
  const double cell = std::round(units / kCellUnits);
  if (!std::isfinite(cell) || std::abs(cell) > kFarthestCell) return 0;
  return static_cast<std::int64_t>(cell);
}

}  // namespace

CellPos cellAtLayout(Point layout) {
  return {cellNumber(layout.x), cellNumber(layout.y)};
}

std::string territoryLabel(const FactionAreas& areas, Point layout) {
  if (!areas.territory) return {};
  const CellPos cell = cellAtLayout(layout);
  const FactionId owner = areas.territory->ownerOf(cell.x, cell.y);
  if (owner == kNoFaction || owner > areas.factions.size()) return {};
  return areas.factions[owner - 1].name + " territory";
}

}  // namespace corv
