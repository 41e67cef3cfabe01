// The first stage of a run: the sector it draws, given, read from the request's data file, or made
// anew and named; and the checks on the request that come before any system is made.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "factions/faction_list.h"
#include "factions/kept_sector.h"
#include "names/system_naming.h"
#include "run/generation_run.h"
#include "stars/map_parameters.h"
#include "stars/random_source.h"
#include "stars/sector.h"
#include "stars/star_system.h"
#include "stars/system_notes.h"

namespace corv::run_stages {

// The sector of a run as the stage yields it, with what the later stages tell the user about it.
struct Sector {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  SectorNotes notes;
  FactionList factions;
  std::string loadWarning;      // a loaded file that may not be whole (see loadData)
  NamingOutcome naming;         // how a list of names fared, for a new sector
  std::string factionsWarning;  // fewer factions made than asked for
};

// Refuses, with Error(kInvalidValue), a request that gives a sector and names a data file, or
// that asks a loaded sector for names other than numbered ones or for factions.
void refuseNamingOfLoaded(const RunRequest& request);

// Refuses, with Error(kInvalidValue), a faction count beyond what can be made.
void requireUsableFactionCount(const RunRequest& request);

// The sector a run draws: the one given, read from the request's data file, or made anew and
// named; then writes "there are N systems on the map" to `diagnostics`. The systems' parameter
// record is request.params. Throws what loading or making throws, and Error(kOutOfMemory)
// naming the stage.
Sector readOrMake(const RunRequest& request, RandomSource& random, std::ostream& diagnostics,
                  const StageProgressFn& progress);

// `sector` kept with `params`, which its systems' parameter record becomes.
std::shared_ptr<const KeptSector> keep(const MapParameters& params, Sector sector);

}  // namespace corv::run_stages
