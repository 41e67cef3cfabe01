/*
 * Compares the systems' positions with the page. extentOf counts those outside and finds the size
 * that would hold them, outsideWarning puts that into words, and fittedTo resizes the page
 * instead.
 */
#include "run/loaded_extent.h"

#include <fmt/format.h>

#include <algorithm>

namespace corv {

LoadedExtent extentOf(const std::vector<StarSystem>& systems, const MapParameters& params) {
  // Starting from the page's own size means the needed size never shrinks below it: on a 20 x 20
  // page, a system at (25, 7) gives 25 x 20.
  LoadedExtent extent{0, 0, params.maxX, params.maxY};
  for (const StarSystem& system : systems) {
    const bool below = system.x < 1 || system.y < 1;
    if (below || system.x > params.maxX || system.y > params.maxY) ++extent.outside;
    if (below) ++extent.belowOne;
    extent.neededWidth = std::max(extent.neededWidth, system.x);
    extent.neededHeight = std::max(extent.neededHeight, system.y);
  }
  return extent;
}

MapParameters fittedTo(const std::vector<StarSystem>& systems, MapParameters params) {
  if (systems.empty()) return params;
  // Starting from 1, not the old size, lets the page shrink as well as grow.
  params.maxX = 1;
  params.maxY = 1;
  for (const StarSystem& system : systems) {
    params.maxX = std::max(params.maxX, system.x);
    params.maxY = std::max(params.maxY, system.y);
  }
  return params;
}

std::string outsideWarning(const LoadedExtent& extent, std::uint64_t systemCount,
                           const MapParameters& params) {
  if (extent.outside == 0) return {};
  std::string text = fmt::format("{} of the {} loaded systems lie outside the {} x {} map",
                                 extent.outside, systemCount, params.maxX, params.maxY);
  // True only if some system outside would fit a larger page.
  if (extent.outside > extent.belowOne) {
    text += fmt::format("; a width of {} and a height of {} would hold them", extent.neededWidth,
                        extent.neededHeight);
  }
  if (extent.belowOne > 0) {
    text += fmt::format("; {} lie at x or y below 1, which no map size shows", extent.belowOne);
  }
  return text;
}

}  // namespace corv
