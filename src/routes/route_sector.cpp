/*
 * Fills one sector, from a file or by generating it, and hands it out as shared and read-only. The
 * parameters are checked before either way starts, so bad ones fail before the slow work.
 */
#include "routes/route_sector.h"

#include <ostream>

#include "sectordata/load_data.h"

namespace corv {

std::shared_ptr<const KeptSector> readOrMakeSector(const MapParameters& params,
                                                   const std::string& inDataName,
                                                   RandomSource& random, std::ostream& diagnostics,
                                                   const StageProgressFn& progress) {
  validateParameters(params);
  // The sector has its own copy of the parameters, which loading and generating work on; the
  // caller's stay untouched.
  auto kept = std::make_shared<KeptSector>(KeptSector{params, {}, {}});
  KeptSector& sector = *kept;
  if (!inDataName.empty()) {
    if (progress) progress("reading the data file", 0, 1);
    loadData(inDataName, sector.params, random, diagnostics, sector.systems, sector.jumps);
    if (progress) progress("reading the data file", 1, 1);
  } else {
    sector.systems = createSystems(sector.params, random, diagnostics,
                                   stageProgress(progress, "making systems"));
    // Jumps are computed from the finished systems, so this must follow their creation.
    sector.jumps = findJumps(sector.systems, stageProgress(progress, "finding jumps"));
  }
  diagnostics << "there are " << sector.systems.size() << " systems on the map\n";
  return kept;
}

}  // namespace corv
