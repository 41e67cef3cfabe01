/*
 * Yields the sector a run draws from one of three sources: a kept sector handed in, a data file,
 * or fresh generation. readOrMake picks the source, runs it under inStage so that running out of
 * memory names the stage, and reports the system count. The two checks throw before any of that
 * work begins. The systems point to the request's parameters, so the request has to outlive the
 * result until keep moves it into a record with parameters of its own.
 */
#include "run/stages/sector_stage.h"

#include <fmt/format.h>

#include <ostream>
#include <utility>

#include "common/error.h"
#include "factions/faction_generation.h"
#include "run/stages/in_stage.h"
#include "sectordata/datafile/load_data.h"

namespace corv::run_stages {
namespace {

// Only loadWarning can carry a message from here: naming and factionsWarning keep their defaults,
// since names and factions come with the file.
Sector loadSector(const RunRequest& request, RandomSource& random, std::ostream& diagnostics,
                  const StageProgressFn& progress) {
  Sector sector;
  // Reading the whole file into memory is quick beside parsing it, which reports as it goes.
  if (progress) progress("reading the data file", 0, 1);
  loadData(request.inDataName, request.params, random, diagnostics, sector.systems, sector.jumps,
           &sector.loadWarning, stageProgress(progress, "reading the data file"), &sector.notes,
           &sector.factions);
  return sector;
}

// The given sector as a loaded one: the systems point to the request's parameters, as read ones
// would.
Sector givenSector(const RunRequest& request) {
  // Dereferenced unchecked; readOrMake calls this only once it has tested the pointer. The
  // initializer below goes by position in Sector, the last three braces being loadWarning, naming
  // and factionsWarning, so a field added in between shifts them.
  const KeptSector& given = *request.givenSector;
  Sector sector{given.systems, given.jumps, given.notes, given.factions, {}, {}, {}};
  for (StarSystem& system : sector.systems)
    system.mParams = &request.params;
  return sector;
}

// The jumps are found by place first, since a list of names goes to the systems with the most
// routes, and take the systems' names once they are named.
Sector newSector(const RunRequest& request, RandomSource& random, std::ostream& diagnostics,
                 const StageProgressFn& progress) {
  Sector sector;
  sector.systems =
      createSystems(request.params, random, diagnostics, stageProgress(progress, "making systems"));
  {
    // These jumps hold indexes, which work before any system has a name. The block frees them once
    // namedJumps has turned them into names, before factions are made.
    const std::vector<IndexedJump> jumps =
        findIndexedJumps(sector.systems, stageProgress(progress, "finding jumps"));
    sector.naming = nameSystems(request.naming, sector.systems, jumps,
                                stageProgress(progress, "naming systems"));
    sector.jumps = namedJumps(jumps, sector.systems);
  }
  // Factions draw on their own seed and are not handed `random`, so asking for them leaves that
  // source where it was.
  if (request.factionCount > 0) {
    if (progress) progress("making factions", 0, 1);
    sector.factions =
        generateFactions(request.factionCount, sector.systems, sector.jumps, request.factionSeed);
    sector.factionsWarning = fewerFactionsWarning(request.factionCount, sector.factions);
  }
  return sector;
}

}  // namespace

void requireUsableFactionCount(const RunRequest& request) {
  if (const auto problem = factionCountProblem(request.factionCount)) {
    throw Error(Error::Kind::kInvalidValue, *problem, {}, fmt::format("{}", request.factionCount));
  }
}

// All three checks need a data file name, so a request for a new sector passes them whatever its
// naming or faction count.
void refuseNamingOfLoaded(const RunRequest& request) {
  if (request.givenSector && !request.inDataName.empty()) {
    throw Error(Error::Kind::kInvalidValue, "a run given a sector reads no data file",
                {request.inDataName, std::nullopt});
  }
  if (!request.inDataName.empty() && request.naming.kind != NamingKind::kNumbered) {
    throw Error(Error::Kind::kInvalidValue,
                "names are given to new sectors only; a loaded sector keeps the names in its file",
                {request.inDataName, std::nullopt});
  }
  if (!request.inDataName.empty() && request.factionCount != 0) {
    throw Error(Error::Kind::kInvalidValue,
                "factions are made for new sectors only; a loaded sector keeps the factions in its "
                "file",
                {request.inDataName, std::nullopt});
  }
}

Sector readOrMake(const RunRequest& request, RandomSource& random, std::ostream& diagnostics,
                  const StageProgressFn& progress) {
  Sector sector;
  if (request.givenSector) {
    // The count goes into the out-of-memory message. It is known for a given sector, computed from
    // the parameters for a new one, and 0 for a file, whose systems are not yet counted.
    sector = inStage("reading the sector", request.givenSector->systems.size(),
                     [&] { return givenSector(request); });
  } else if (!request.inDataName.empty()) {
    sector = inStage("reading the data file", 0,
                     [&] { return loadSector(request, random, diagnostics, progress); });
  } else {
    sector = inStage("making systems", static_cast<std::uint64_t>(systemCount(request.params)),
                     [&] { return newSector(request, random, diagnostics, progress); });
  }
  diagnostics << "there are " << sector.systems.size() << " systems on the map\n";
  return sector;
}

std::shared_ptr<const KeptSector> keep(const MapParameters& params, Sector sector) {
  // The pointers are set only after make_shared, when kept->params has its final address; one
  // taken from the temporary would dangle. The warnings and the naming outcome are not kept.
  auto kept = std::make_shared<KeptSector>(
      KeptSector{params, std::move(sector.systems), std::move(sector.jumps),
                 std::move(sector.notes), std::move(sector.factions)});
  // The systems' parameter record was the request's; they outlive it now.
  for (StarSystem& system : kept->systems)
    system.mParams = &kept->params;
  return kept;
}

}  // namespace corv::run_stages
