// Hand-made sectors for tests: parameters that live as long as the systems that point to them,
// systems with chosen values, and boxes of a given size and density.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stars/map_parameters.h"
#include "stars/star_system.h"

namespace corv::testing {

// The default parameters (non-empty ranges). Systems keep a pointer to their parameters, so these
// live for the whole test program.
const MapParameters& testParams();

// A system built by the generating constructor, then given these values in place of the
// generated ones (nStars follows `stars`, mapPos follows x and y); drawnPos stays (0, 0).
StarSystem makeSystem(std::string name, std::int64_t x, std::int64_t y, std::int64_t z,
                      std::vector<std::string> stars);

// Parameters of the box x 1..maxX, y 1..maxY, z minZ..maxZ at the given stellar density.
MapParameters box(std::int64_t maxX, std::int64_t maxY, std::int64_t minZ, std::int64_t maxZ,
                  double density);

}  // namespace corv::testing
