// The sector a route is asked in when no file is to be written: read from a data file or made
// anew, as a run would, but without drawing the map or writing anything.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "run/generation_run.h"

namespace corv {

// Checks `params` (validateParameters), then reads the sector from `inDataName` when it is not
// empty, or creates systems and finds their jumps otherwise, and reports "there are N systems on
// the map" to `diagnostics`. The systems' parameter record is the returned sector's. Throws as
// runGeneration does for the same stages.
std::shared_ptr<const KeptSector> readOrMakeSector(const MapParameters& params,
                                                   const std::string& inDataName,
                                                   RandomSource& random, std::ostream& diagnostics,
                                                   const StageProgressFn& progress = {});

}  // namespace corv
