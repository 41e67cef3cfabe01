// Where a loaded sector's systems lie relative to the page the form sets.
//
// A data file carries no sector size, so a sector saved from a large run and loaded with the
// form's default size would be drawn cropped. The run either says so or, when asked, sizes the
// page to the sector.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stars/map_parameters.h"
#include "stars/star_system.h"

namespace corv {

struct LoadedExtent {
  std::uint64_t outside = 0;      // systems with x outside 1..maxX or y outside 1..maxY
  std::uint64_t belowOne = 0;     // of those, systems at x or y below 1, which no size shows
  std::int64_t neededWidth = 0;   // the smallest width and height holding every system at
  std::int64_t neededHeight = 0;  // x and y of 1 or more
};

LoadedExtent extentOf(const std::vector<StarSystem>& systems, const MapParameters& params);

// `params` with maxX and maxY set to the systems' largest x and y (at least 1); unchanged for
// an empty sector.
MapParameters fittedTo(const std::vector<StarSystem>& systems, MapParameters params);

// The warning for systems outside the page, e.g. "766 of the 800 loaded systems lie outside the
// 20 x 20 map; a width of 100 and a height of 100 would hold them", or "" when none does.
std::string outsideWarning(const LoadedExtent& extent, std::uint64_t systemCount,
                           const MapParameters& params);

}  // namespace corv
