/*
 * Builds fixtures by starting from default or generated objects and overwriting the fields a test
 * chooses.
 */
#include "support/systems.h"

#include <sstream>

#include "stars/random_source.h"

namespace corv::testing {

const MapParameters& testParams() {
  static const MapParameters params;
  return params;
}

StarSystem makeSystem(std::string name, std::int64_t x, std::int64_t y, std::int64_t z,
                      std::vector<std::string> stars) {
  // The fixed seed makes any field not overwritten below repeat from run to run.
  MersenneSource random(1);
  std::ostringstream ignored;
  StarSystem system(testParams(), random, ignored);
  system.name = std::move(name);
  system.x = x;
  system.y = y;
  system.z = z;
  system.mapPos = {x, y};
  // Count before the move on the next line, which leaves the size of stars unspecified.
  system.nStars = static_cast<std::int64_t>(stars.size());
  system.stars = std::move(stars);
  return system;
}

MapParameters box(std::int64_t maxX, std::int64_t maxY, std::int64_t minZ, std::int64_t maxZ,
                  double density) {
  // Parameters not assigned here keep their defaults.
  MapParameters p;
  p.maxX = maxX;
  p.maxY = maxY;
  p.minZ = minZ;
  p.maxZ = maxZ;
  p.stellarDensity = density;
  return p;
}

}  // namespace corv::testing
