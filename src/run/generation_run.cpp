#include "run/generation_run.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "common/error.h"
#include "stars/sector.h"

namespace corv {

void validateParameters(const MapParameters& params) {
  (void)params;
}

RunResult runGeneration(const MapParameters& params, const std::string& inDataName,
                        RandomSource& random, std::ostream& diagnostics,
                        const StageProgressFn& progress) {
  (void)inDataName;
  (void)progress;
  validateParameters(params);
  const auto systems = createSystems(params, random, diagnostics);
  const auto jumps = findJumps(systems);
  diagnostics << fmt::format("there are {} systems on the map\n", systems.size());
  return {systems.size(), jumps.size()};
}

}  // namespace corv
