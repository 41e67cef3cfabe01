// One generation run: the stages of "Generate Map", shared by the window and the command-line
// tool, without any GUI.
//
// In order: check the parameters and that no two files of the run are one file, nor an output
// one of the files the run reads (the data file it loads, the list of names it was given); load
// the sector from `inDataName` when it is not exactly empty (a blank name is a name), otherwise
// create new systems and find their jumps; report "there are N systems on the map"; draw the SVG
// map `params.filename`; write the sector data file `params.datafile`; write any further outputs (a
// PNG picture, exports). Diagnostic lines go to `diagnostics` in the order the stages write them.
//
// The outputs of a run appear together or not at all: every file is written to its temporary
// file first, and only when all are complete are they put in place, one rename after another
// (see commitTogether). A failure, including a cancelled run, throws corv::Error, ends the run
// where it happened and leaves every earlier file as it was. Before anything is written, the run
// refuses outputs without a name, two outputs that are one file, an output that is a file the
// run reads, targets that could not be put in place (see requireReplaceable), and sizes that
// would make the map and data file larger than the limit or, for regular files, than the room on
// their file system. Every file of the run,
// further outputs included, counts against the limit as it is written, and a run that goes over
// it ends with Error::Kind::kTooLarge. Failures name the files as the request names them.
// An input file that cannot be opened gives Error::Kind::kCannotOpenInput after the line
// "Unable to open file" has been written to `diagnostics`; a run that runs out of memory gives
// Error::Kind::kOutOfMemory naming the stage and the system count.
//
// The stages' parts live in run/stages/: the sector stage (sector_stage.h) and the run's files,
// their checks and their commit (run_files.h).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_file.h"
#include "factions/faction_areas.h"
#include "factions/faction_generation.h"
#include "factions/faction_list.h"
#include "factions/kept_sector.h"
#include "map/scene.h"
#include "map/text_sink.h"
#include "names/system_naming.h"
#include "routes/route.h"
#include "run/output_size.h"
#include "stars/map_parameters.h"
#include "stars/random_source.h"
#include "stars/sector.h"
#include "stars/star_system.h"
#include "stars/system_notes.h"

namespace corv {

struct RunResult {
  std::uint64_t systemCount = 0;
  std::uint64_t jumpCount = 0;
  // Loaded systems that lie outside the drawn page (x outside 1..maxX or y outside 1..maxY), and
  // the smallest width and height that would hold them all; 0 when none lies outside.
  std::uint64_t outsideCount = 0;
  std::int64_t neededWidth = 0;
  std::int64_t neededHeight = 0;
  // That, as a sentence for the user; empty when no system lies outside.
  std::string outsideWarning{};
  // A loaded file that may not be whole (see loadData), as a sentence for the user; or empty.
  std::string inputWarning{};
  // A list of names that ran out, as a sentence for the user; empty otherwise.
  std::string namesWarning{};
  // Fewer factions made than asked for, as a sentence for the user; empty otherwise.
  std::string factionsWarning{};
  // The size the map was drawn with: the form's, or the loaded sector's when fitted.
  std::int64_t mapWidth = 0;
  std::int64_t mapHeight = 0;
  // The sector, when the request asked to keep it.
  std::shared_ptr<const KeptSector> sector{};
  // The map's layout, for a view that paints it; only when the request asked to keep it.
  std::shared_ptr<const Scene> scene{};
};

// Reports how far a stage has come: its name ("making systems", "finding jumps", "writing the
// map", "writing the data file", "reading the data file", ...), the work done and the work in
// all. Called now and then, not for every item; a progress function may throw to stop the run
// (see cancellation.h). The last report ("saving the files") comes before the files are put in
// place, so that a run that was stopped never changed a file.
using StageProgressFn =
    std::function<void(std::string_view stage, std::uint64_t done, std::uint64_t total)>;

// The progress of one stage as the lower layers report it: `progress` told `stage` with each
// report; empty when `progress` is. Refers to both, which must outlive it.
ProgressFn stageProgress(const StageProgressFn& progress, std::string_view stage);

// The finished sector as further outputs see it. `scene` is the map's layout, which pictures
// are drawn from; null when the caller has none, and then made from the sector when needed.
// `route`, when set, is the route the map draws (routes/route_layer.h), which pictures draw too;
// `itinerary` is then its stops, which the handout lists.
// `notes`, when set, are the systems' notes by index, for the exports that carry them (JSON and
// CSV both notes, the handout the player notes alone); the map and the data file never do.
struct FinishedSector {
  const MapParameters& params;
  const std::vector<StarSystem>& systems;
  const std::vector<Jump>& jumps;
  const Scene* scene = nullptr;
  const std::vector<Point>* route = nullptr;
  const Route* itinerary = nullptr;
  const SectorNotes* notes = nullptr;
  // The sector's factions, when it has any (see KeptSector::factions); null or empty for none.
  const FactionList* factions = nullptr;
  // Their areas with outlines on the map's cells (1 to params.maxX by 1 to params.maxY), when the
  // caller made them already (the run, for its map); null otherwise, and the outputs make them.
  const FactionAreas* areas = nullptr;
};

// An output beside the map and the data file: a picture or an export of the same sector.
struct ExtraOutput {
  std::string path;
  std::string label;       // how messages name it: "--png", "--export"
  std::string stage;       // its progress stage, e.g. "writing the PNG picture"
  bool usesScene = false;  // drawn from the map's layout, which the run then keeps for it
  // Refuses, before anything is written, what write() could not make for these parameters.
  std::function<void(const MapParameters&)> check;
  // Writes the output to `out`, which the run commits with the others. `progress`, when not
  // empty, hears how the writing advances where the format can tell; what it throws ends the
  // writing.
  std::function<void(const FinishedSector&, OutputFile& out, const ProgressFn& progress)> write;
};

struct RunRequest {
  MapParameters params;
  std::string inDataName;
  // A sector held in memory (an edited one being saved) that the run draws and writes instead of
  // reading or making one, exactly as it would a JSON document of the same systems, jumps and
  // notes: fitted when fitToLoaded, its names kept, its systems' values taken as they are (no
  // draws are made). Its own parameters are not used. `inDataName` must then be empty.
  std::shared_ptr<const KeptSector> givenSector{};
  bool fitToLoaded = false;  // size the map to a loaded or given sector instead of params' size
  // How new systems are named; a loaded sector keeps its file's names, and a run that loads one
  // with any naming but the numbered one is refused (Error(kInvalidValue)).
  SystemNaming naming;
  // How many factions a new sector gets (0 to kMaxGeneratedFactions), made on a random stream
  // of their own seeded with factionSeed (see factions/faction_generation.h); a loaded sector
  // keeps its file's factions, and a run that loads one with a count above 0 is refused
  // (Error(kInvalidValue)). A given sector keeps its own factions whatever the count.
  int factionCount = 0;
  std::uint64_t factionSeed = 0;                          // factionsSeed of the run's seed
  std::uint64_t maxOutputBytes = kDefaultMaxOutputBytes;  // all the run's files together
  // How messages name the run's files and the size limit, e.g. "--map" or "Output Map Filename".
  std::string mapLabel = "the map file";
  std::string dataLabel = "the data file";
  std::string inputLabel = "the input data file";
  std::string namesLabel = "the file of names";  // the file naming.list was read from
  std::string sizeLimitLabel;  // the option that raises the limit, when there is one
  std::vector<ExtraOutput> extras;
  bool keepSector = false;  // hand the sector back in RunResult::sector
  bool keepScene = false;   // hand the map's layout back in RunResult::scene
  // When set, called with the sector once it is read or made, before anything is written (it may
  // throw to end the run); the route it yields, when any, is drawn on the map in a layer "route"
  // (make_map.h) and on the pictures drawn from the map's layout.
  std::function<std::optional<Route>(const std::vector<StarSystem>&, const std::vector<Jump>&)>
      route{};
};

// Refuses values the form would not allow: a size below 1, a density below 0 or not finite, a
// text scale below 0.25, above 1000 or not finite; and sizes beyond kMaxDrawableCoordinate,
// whose systems the map could not draw exactly. Throws Error(kInvalidValue) naming the value.
void validateParameters(const MapParameters& params);

// The sector `request` names, read from its data file or made anew and named, as runGeneration
// makes it, with the line "there are N systems on the map", but without drawing or writing
// anything (for a route asked on its own). The systems' parameter record is the returned sector's.
// Throws as runGeneration does for those stages.
std::shared_ptr<const KeptSector> readOrMakeSector(const RunRequest& request, RandomSource& random,
                                                   std::ostream& diagnostics,
                                                   const StageProgressFn& progress = {});

RunResult runGeneration(const RunRequest& request, RandomSource& random, std::ostream& diagnostics,
                        const StageProgressFn& progress = {});

// A run of the map and the data file alone, with the default limit.
RunResult runGeneration(const MapParameters& params, const std::string& inDataName,
                        RandomSource& random, std::ostream& diagnostics,
                        const StageProgressFn& progress = {});

}  // namespace corv
