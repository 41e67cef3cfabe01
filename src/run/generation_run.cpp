#include "run/generation_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <vector>

#include "common/error.h"
#include "common/output_target.h"
#include "factions/faction_areas.h"
#include "factions/faction_generation.h"
#include "map/make_map.h"
#include "routes/route_layer.h"
#include "run/distinct_files.h"
#include "run/loaded_extent.h"
#include "sectordata/datafile/load_data.h"
#include "sectordata/datafile/write_data.h"
#include "stars/drawable.h"
#include "stars/sector.h"

namespace corv {
namespace {

constexpr double kMaxTextScale = 1000.0;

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

// "the limit of 8.0 GiB (raise it with --max-output-size)"
std::string limitText(const RunRequest& request) {
  std::string limit = fmt::format("the limit of {}", readableSize(request.maxOutputBytes));
  if (!request.sizeLimitLabel.empty()) limit += " (raise it with " + request.sizeLimitLabel + ")";
  return limit;
}

std::string overLimit(const RunRequest& request, const std::string& size) {
  return fmt::format("the files of this run would take {} {}", size, limitText(request));
}

struct Sector {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  SectorNotes notes;
  FactionList factions;
  std::string loadWarning;
  NamingOutcome naming;
  std::string factionsWarning;
};

// The files of one run, all open before the sector is made so that a folder that cannot be
// written to fails the run before its long stages.
struct RunFiles {
  OutputFile map;
  OutputFile data;
  std::vector<std::unique_ptr<OutputFile>> extras;

  ByteBudget budget;

  explicit RunFiles(const RunRequest& request)
      : map(request.params.filename),
        data(request.params.datafile),
        budget(request.maxOutputBytes, overLimit(request, "more than")) {
    map.limitTo(budget);
    data.limitTo(budget);
    for (const ExtraOutput& extra : request.extras) {
      extras.push_back(std::make_unique<OutputFile>(extra.path));
      extras.back()->limitTo(budget);
    }
  }

  void commit() {
    std::vector<OutputFile*> all{&map, &data};
    for (const auto& extra : extras)
      all.push_back(extra.get());
    commitTogether(all);
  }
};

std::vector<NamedFile> outputsOf(const RunRequest& request) {
  std::vector<NamedFile> outputs{{request.params.filename, request.mapLabel},
                                 {request.params.datafile, request.dataLabel}};
  for (const ExtraOutput& extra : request.extras)
    outputs.push_back({extra.path, extra.label});
  return outputs;
}

// Every file the run reads. The loaded sector is read whole before anything is written, so its
// data file may be written back over it.
std::vector<RunInput> inputsOf(const RunRequest& request) {
  std::vector<RunInput> inputs;
  inputs.push_back(RunInput{NamedFile{request.inDataName, request.inputLabel}, request.dataLabel});
  if (request.naming.kind == NamingKind::kList) {
    inputs.push_back(RunInput{NamedFile{request.naming.list.file, request.namesLabel}, {}});
  }
  return inputs;
}

// Everything about the names of the outputs that can be told before a file is opened: each has
// a name, no two are one file, and each can be put in place at the end of the run.
void requireUsableOutputs(const RunRequest& request) {
  const std::vector<NamedFile> outputs = outputsOf(request);
  for (const NamedFile& output : outputs) {
    if (output.path.empty()) {
      throw Error(Error::Kind::kInvalidValue, fmt::format("{} needs a file name", output.label), {},
                  "");
    }
  }
  requireDistinctFiles(outputs, inputsOf(request));
  for (const NamedFile& output : outputs)
    requireReplaceable(resolveOutputTarget(output.path), output.path);
}

// The free space of the file system a file goes to; a device, pipe or descriptor has none to
// tell.
std::optional<std::uint64_t> freeSpaceFor(const std::string& path) {
  const OutputTarget target = resolveOutputTarget(path);
  if (target.kind != OutputTarget::Kind::kFile) return std::nullopt;
  bool known = false;
  const std::uint64_t free = freeBytesNear(target.path, known);
  return known ? std::optional(free) : std::nullopt;
}

// Refuses files larger than the limit, or than the room left where they go.
void requireRoomFor(const RunRequest& request, const MapParameters& params, double systems,
                    double jumps) {
  const double mapBytes = estimatedMapBytes(params, systems, jumps);
  const double dataBytes = estimatedDataBytes(systems, jumps);
  if (mapBytes + dataBytes > static_cast<double>(request.maxOutputBytes)) {
    throw Error(
        Error::Kind::kTooLarge,
        overLimit(request, fmt::format("about {}, more than", readableSize(mapBytes + dataBytes))),
        {params.filename, std::nullopt});
  }
  for (const auto& [file, bytes] :
       {std::pair{params.filename, mapBytes}, std::pair{params.datafile, dataBytes}}) {
    const std::optional<std::uint64_t> free = freeSpaceFor(file);
    if (free && bytes > static_cast<double>(*free)) {
      throw Error(Error::Kind::kTooLarge,
                  fmt::format("the files of this run would take about {}, more than the {} free "
                              "on its file system",
                              readableSize(bytes), readableSize(static_cast<double>(*free))),
                  {file, std::nullopt});
    }
  }
}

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
    const std::vector<IndexedJump> jumps =
        findIndexedJumps(sector.systems, stageProgress(progress, "finding jumps"));
    sector.naming = nameSystems(request.naming, sector.systems, jumps,
                                stageProgress(progress, "naming systems"));
    sector.jumps = namedJumps(jumps, sector.systems);
  }
  if (request.factionCount > 0) {
    if (progress) progress("making factions", 0, 1);
    sector.factions =
        generateFactions(request.factionCount, sector.systems, sector.jumps, request.factionSeed);
    sector.factionsWarning = fewerFactionsWarning(request.factionCount, sector.factions);
  }
  return sector;
}

// Memory that runs out inside a stage is reported with the stage and the sector's size, which
// tell the user what to make smaller.
template <typename Stage>
auto inStage(const char* name, std::uint64_t systems, Stage&& stage) {
  try {
    return stage();
  } catch (const std::bad_alloc&) {
    throw Error(Error::Kind::kOutOfMemory,
                fmt::format("not enough memory while {} ({} systems)", name, systems));
  }
}

// Writes a further output. Going over the size limit is told as such even when the writer
// reports it as a failed write.
void writeExtra(const ExtraOutput& extra, const FinishedSector& finished, OutputFile& out,
                const ByteBudget& budget, const ProgressFn& progress) {
  try {
    extra.write(finished, out, progress);
  } catch (...) {
    if (budget.exceeded()) std::rethrow_exception(budget.exceeded());
    throw;
  }
}

// Yields the map's scene when the request keeps it.
std::shared_ptr<const Scene> writeOutputs(const RunRequest& request, const MapParameters& params,
                                          Sector& sector, RunFiles& files,
                                          std::ostream& diagnostics,
                                          const StageProgressFn& progress,
                                          const std::optional<Route>& route) {
  const std::uint64_t count = sector.systems.size();
  // The bar follows the bytes written against the map's estimated size.
  const auto mapBytes = static_cast<std::uint64_t>(estimatedMapBytes(
      params, static_cast<double>(count), static_cast<double>(sector.jumps.size())));
  const ProgressFn mapProgress = progress ? ProgressFn([&](std::uint64_t bytes, std::uint64_t) {
    progress("writing the map", std::min(bytes, mapBytes), mapBytes);
  })
                                          : ProgressFn();
  if (progress) progress("writing the map", 0, mapBytes);
  const bool sceneUsed = std::any_of(request.extras.begin(), request.extras.end(),
                                     [](const ExtraOutput& extra) { return extra.usesScene; });
  // The route's points are known once the map has placed the systems; its layer takes them then.
  std::vector<Point> routeLine;
  std::function<void(TextSink&)> routeLayer;
  if (route) {
    routeLayer = [&](TextSink& out) {
      routeLine = routePoints(*route, sector.systems);
      writeRouteLayer(out, routeLine);
    };
  }
  // The territories are computed from the cells the systems stand in, which the layout keeps.
  const FactionAreas areas = inStage("outlining the factions", count, [&] {
    return factionAreas(sector.systems, sector.factions, params.maxX, params.maxY);
  });
  std::shared_ptr<const Scene> scene = inStage("writing the map", count, [&] {
    Scene drawn = drawSectorMapTo(files.map, params, sector.systems, sector.jumps, diagnostics,
                                  mapProgress, routeLayer, &areas);
    files.map.finish();
    return request.keepScene || sceneUsed ? std::make_shared<const Scene>(std::move(drawn))
                                          : nullptr;
  });
  inStage("writing the data file", count, [&] {
    writeSectorData(files.data, sector.systems, sector.jumps,
                    stageProgress(progress, "writing the data file"));
  });
  const FinishedSector finished{params,
                                sector.systems,
                                sector.jumps,
                                scene.get(),
                                route ? &routeLine : nullptr,
                                route ? &*route : nullptr,
                                &sector.notes,
                                &sector.factions,
                                &areas};
  for (std::size_t i = 0; i < request.extras.size(); ++i) {
    const ExtraOutput& extra = request.extras[i];
    if (progress) progress(extra.stage, 0, 1);
    inStage(extra.stage.c_str(), count, [&] {
      writeExtra(extra, finished, *files.extras[i], files.budget,
                 stageProgress(progress, extra.stage));
    });
  }
  if (progress) progress("saving the files", 0, 1);
  return request.keepScene ? scene : nullptr;
}

// Refused before any system is made rather than after.
void requireUsableFactionCount(const RunRequest& request) {
  if (const auto problem = factionCountProblem(request.factionCount)) {
    throw Error(Error::Kind::kInvalidValue, *problem, {}, fmt::format("{}", request.factionCount));
  }
}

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

// The sector a run draws: the one given, read from the request's data file, or made anew and
// named.
Sector readOrMake(const RunRequest& request, RandomSource& random, std::ostream& diagnostics,
                  const StageProgressFn& progress) {
  Sector sector;
  if (request.givenSector) {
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
  auto kept = std::make_shared<KeptSector>(
      KeptSector{params, std::move(sector.systems), std::move(sector.jumps),
                 std::move(sector.notes), std::move(sector.factions)});
  // The systems' parameter record was the request's; they outlive it now.
  for (StarSystem& system : kept->systems)
    system.mParams = &kept->params;
  return kept;
}

}  // namespace

ProgressFn stageProgress(const StageProgressFn& progress, std::string_view stage) {
  if (!progress) return {};
  return
      [&progress, stage](std::uint64_t done, std::uint64_t total) { progress(stage, done, total); };
}

void validateParameters(const MapParameters& params) {
  requireAtLeastOne(params.maxX, "map width");
  requireAtLeastOne(params.maxY, "map height");
  requireDrawable(params.maxX, "map width");
  requireDrawable(params.maxY, "map height");
  // In doubles: z ranges of any size must not overflow here.
  const double thickness = static_cast<double>(params.maxZ) - static_cast<double>(params.minZ) + 1;
  if (thickness < 1) {
    throw Error(Error::Kind::kInvalidValue, "the map thickness must be 1 or more", {},
                fmt::format("{}", thickness));
  }
  if (thickness > static_cast<double>(kMaxDrawableCoordinate)) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("the map thickness must be at most {} layers", kMaxDrawableCoordinate),
                {}, fmt::format("{:.0f}", thickness));
  }
  requireDrawable(params.minZ, "map thickness");
  requireDrawable(params.maxZ, "map thickness");
  if (!std::isfinite(params.stellarDensity) || params.stellarDensity < 0) {
    throw Error(Error::Kind::kInvalidValue, "the stellar density must be a number of 0 or more", {},
                fmt::format("{}", params.stellarDensity));
  }
  // Above 1000 the font sizes alone run to hundreds of digits, which renderers refuse.
  if (!std::isfinite(params.scale) || params.scale < 0.25 || params.scale > kMaxTextScale) {
    throw Error(Error::Kind::kInvalidValue, "the text scale must be a number from 0.25 to 1000", {},
                fmt::format("{}", params.scale));
  }
}

std::shared_ptr<const KeptSector> readOrMakeSector(const RunRequest& request, RandomSource& random,
                                                   std::ostream& diagnostics,
                                                   const StageProgressFn& progress) {
  validateParameters(request.params);
  refuseNamingOfLoaded(request);
  requireUsableFactionCount(request);
  return keep(request.params, readOrMake(request, random, diagnostics, progress));
}

RunResult runGeneration(const RunRequest& request, RandomSource& random, std::ostream& diagnostics,
                        const StageProgressFn& progress) {
  validateParameters(request.params);
  requireUsableOutputs(request);
  // A blank is a file name.
  const bool loading = !request.inDataName.empty() || request.givenSector != nullptr;
  refuseNamingOfLoaded(request);
  requireUsableFactionCount(request);
  if (!loading) {
    requireRoomFor(request, request.params, static_cast<double>(systemCount(request.params)), 0);
  }
  RunFiles files(request);

  Sector sector = readOrMake(request, random, diagnostics, progress);

  const MapParameters params =
      loading && request.fitToLoaded ? fittedTo(sector.systems, request.params) : request.params;
  RunResult result;
  result.systemCount = sector.systems.size();
  result.jumpCount = sector.jumps.size();
  result.namesWarning = exhaustedListWarning(request.naming, sector.naming);
  result.factionsWarning = sector.factionsWarning;
  result.mapWidth = params.maxX;
  result.mapHeight = params.maxY;
  result.inputWarning = std::move(sector.loadWarning);
  if (loading) {
    const LoadedExtent extent = extentOf(sector.systems, params);
    result.outsideCount = extent.outside;
    if (extent.outside > 0) {
      result.neededWidth = extent.neededWidth;
      result.neededHeight = extent.neededHeight;
      result.outsideWarning = outsideWarning(extent, sector.systems.size(), params);
    }
  }
  requireRoomFor(request, params, static_cast<double>(sector.systems.size()),
                 static_cast<double>(sector.jumps.size()));
  for (const ExtraOutput& extra : request.extras) {
    if (extra.check) extra.check(params);
  }

  const std::optional<Route> route =
      request.route ? request.route(sector.systems, sector.jumps) : std::nullopt;
  std::shared_ptr<const Scene> scene =
      writeOutputs(request, params, sector, files, diagnostics, progress, route);
  // Nothing is reported after the commit: a cancel heard there would call a run whose files are
  // already in place a failure.
  files.commit();
  result.scene = std::move(scene);
  if (request.keepSector) result.sector = keep(params, std::move(sector));
  return result;
}

RunResult runGeneration(const MapParameters& params, const std::string& inDataName,
                        RandomSource& random, std::ostream& diagnostics,
                        const StageProgressFn& progress) {
  RunRequest request;
  request.params = params;
  request.inDataName = inDataName;
  return runGeneration(request, random, diagnostics, progress);
}

}  // namespace corv
