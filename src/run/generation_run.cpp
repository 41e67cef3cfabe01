#include "run/generation_run.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "common/error.h"
#include "map/make_map.h"
#include "sectordata/load_data.h"
#include "sectordata/write_data.h"
#include "stars/drawable.h"
#include "stars/sector.h"

namespace corv {
namespace {

void requireAtLeastOne(std::int64_t size, const char* what) {
  if (size < 1) {
    throw Error(Error::Kind::kInvalidValue, fmt::format("the {} must be 1 or more", what), {},
                fmt::format("{}", size));
  }
}

// A sector whose systems the map could not draw exactly is refused before any is made.
void requireDrawable(std::int64_t bound, const char* what) {
  if (bound > kMaxDrawableCoordinate || bound < -kMaxDrawableCoordinate) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("the {} must be at most {} cells", what, kMaxDrawableCoordinate), {},
                fmt::format("{}", bound));
  }
}

// The progress of one stage as the lower layers report it; empty when nobody listens.
ProgressFn stageProgress(const StageProgressFn& progress, std::string_view stage) {
  if (!progress) return {};
  return
      [&progress, stage](std::uint64_t done, std::uint64_t total) { progress(stage, done, total); };
}

// The sector's systems and jumps, loaded or made anew.
struct Sector {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
};

Sector loadSector(const MapParameters& params, const std::string& inDataName, RandomSource& random,
                  std::ostream& diagnostics, const StageProgressFn& progress) {
  Sector sector;
  if (progress) progress("loading sector", 0, 1);
  loadData(inDataName, params, random, diagnostics, sector.systems, sector.jumps);
  return sector;
}

Sector newSector(const MapParameters& params, RandomSource& random, std::ostream& diagnostics,
                 const StageProgressFn& progress) {
  Sector sector;
  sector.systems =
      createSystems(params, random, diagnostics, stageProgress(progress, "generating systems"));
  if (progress) progress("finding jumps", 0, sector.systems.size());
  sector.jumps = findJumps(sector.systems);
  return sector;
}

}  // namespace

void validateParameters(const MapParameters& params) {
  requireAtLeastOne(params.maxX, "map width");
  requireAtLeastOne(params.maxY, "map height");
  requireDrawable(params.maxX, "map width");
  requireDrawable(params.maxY, "map height");
  requireDrawable(params.minZ, "map thickness");
  requireDrawable(params.maxZ, "map thickness");
  if (params.minZ > params.maxZ) {
    // In doubles: z ranges of any size must not overflow here.
    const double thickness =
        static_cast<double>(params.maxZ) - static_cast<double>(params.minZ) + 1;
    throw Error(Error::Kind::kInvalidValue, "the map thickness must be 1 or more", {},
                fmt::format("{}", thickness));
  }
  if (!std::isfinite(params.stellarDensity) || params.stellarDensity < 0) {
    throw Error(Error::Kind::kInvalidValue, "the stellar density must be a number of 0 or more", {},
                fmt::format("{}", params.stellarDensity));
  }
  if (!std::isfinite(params.scale) || params.scale < 0.25) {
    throw Error(Error::Kind::kInvalidValue, "the text scale must be a number of 0.25 or more", {},
                fmt::format("{}", params.scale));
  }
}

RunResult runGeneration(const MapParameters& params, const std::string& inDataName,
                        RandomSource& random, std::ostream& diagnostics,
                        const StageProgressFn& progress) {
  validateParameters(params);
  // Only an exactly empty name means a new sector; a blank is a file name.
  Sector sector = inDataName.empty()
                      ? newSector(params, random, diagnostics, progress)
                      : loadSector(params, inDataName, random, diagnostics, progress);
  diagnostics << "there are " << sector.systems.size() << " systems on the map\n";

  if (progress) progress("drawing map", 0, sector.systems.size());
  drawSectorMap(params, sector.systems, sector.jumps, diagnostics,
                stageProgress(progress, "drawing map"));

  if (progress) progress("writing data file", 0, sector.systems.size());
  writeDataFile(params, sector.systems, sector.jumps);
  if (progress) progress("done", sector.systems.size(), sector.systems.size());
  return {sector.systems.size(), sector.jumps.size()};
}

}  // namespace corv
