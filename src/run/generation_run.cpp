/*
 * Carries a run from its request to its committed files. runGeneration checks the request, sets up
 * the run's files, reads or makes the sector, settles the page size, and hands over to
 * writeOutputs, which draws the map first because the scene and route points it yields feed the
 * further outputs. The commit comes last, so an exception from an earlier step ends the run before
 * any file is put in place. readOrMakeSector shares the early checks and the sector stage but
 * stops there.
 */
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
#include "factions/faction_areas.h"
#include "map/make_map.h"
#include "routes/route_layer.h"
#include "run/loaded_extent.h"
#include "run/stages/in_stage.h"
#include "run/stages/run_files.h"
#include "run/stages/sector_stage.h"
#include "sectordata/datafile/write_data.h"
#include "stars/drawable.h"
#include "stars/sector.h"

namespace corv {
namespace {

using run_stages::inStage;
using run_stages::keep;
using run_stages::readOrMake;
using run_stages::refuseNamingOfLoaded;
using run_stages::requireRoomFor;
using run_stages::requireUsableFactionCount;
using run_stages::requireUsableOutputs;
using run_stages::RunFiles;
using run_stages::Sector;

constexpr double kMaxTextScale = 1000.0;

void requireAtLeastOne(std::int64_t size, const char* what) {
  if (size < 1) {
    throw Error(Error::Kind::kInvalidValue, fmt::format("the {} must be 1 or more", what), {},
                fmt::format("{}", size));
  }
}

// A sector whose systems the map could not draw exactly is refused before any is made.
void requireDrawable(std::int64_t bound, const char* what) {
  // Both signs are checked because z bounds pass through here as well as sizes: a minZ far below
  // zero is as undrawable as a large maxZ.
  if (bound > kMaxDrawableCoordinate || bound < -kMaxDrawableCoordinate) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("the {} must be at most {} cells", what, kMaxDrawableCoordinate), {},
                fmt::format("{}", bound));
  }
}

// Writes a further output. Going over the size limit is told as such even when the writer
// reports it as a failed write.
void writeExtra(const ExtraOutput& extra, const FinishedSector& finished, OutputFile& out,
                const ByteBudget& budget, const ProgressFn& progress) {
  // The budget holds the exception that marked the limit as passed. Rethrowing it in place of the
  // caught one keeps the cause; with no such exception the writer's own error goes on unchanged.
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
  // The writer's own total is ignored in favour of the estimate, and the count is capped at it, so
  // the bar cannot pass its end: with an estimate of 100,000 bytes, 120,000 written is reported as
  // 100,000 of 100,000.
  const ProgressFn mapProgress = progress ? ProgressFn([&](std::uint64_t bytes, std::uint64_t) {
    progress("writing the map", std::min(bytes, mapBytes), mapBytes);
  })
                                          : ProgressFn();
  if (progress) progress("writing the map", 0, mapBytes);
  const bool sceneUsed = std::any_of(request.extras.begin(), request.extras.end(),
                                     [](const ExtraOutput& extra) { return extra.usesScene; });
  // The route's points are known once the map has placed the systems; its layer takes them then.
  std::vector<Point> routeLine;
  // Stays empty without a route. With one, the lambda fills routeLine while the map is being
  // drawn, so routeLine must outlive the drawing and holds no points before it.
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
  // finish() runs inside the stage, so a failure there is reported under the map's name. The scene
  // is moved to shared ownership only if the caller keeps it or a further output draws from it;
  // otherwise it is dropped here, before the remaining files are written.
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
  // Holds references and pointers into the locals above and the sector, no copies, so it is valid
  // only within this function. It is built after the map stage because scene and routeLine are
  // filled there.
  const FinishedSector finished{params,
                                sector.systems,
                                sector.jumps,
                                scene.get(),
                                route ? &routeLine : nullptr,
                                route ? &*route : nullptr,
                                &sector.notes,
                                &sector.factions,
                                &areas};
  // files.extras runs parallel to request.extras, hence the shared index. The report of 0 out of 1
  // announces the stage even if its writer reports nothing.
  for (std::size_t i = 0; i < request.extras.size(); ++i) {
    const ExtraOutput& extra = request.extras[i];
    if (progress) progress(extra.stage, 0, 1);
    inStage(extra.stage.c_str(), count, [&] {
      writeExtra(extra, finished, *files.extras[i], files.budget,
                 stageProgress(progress, extra.stage));
    });
  }
  if (progress) progress("saving the files", 0, 1);
  // A scene built only for the further outputs is not handed back.
  return request.keepScene ? scene : nullptr;
}

}  // namespace

// An empty result lets the lower layers test for "no progress" just as this file does. The stage
// is held as a view, so a temporary string must not be passed for it.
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
  // Counts both end layers: -9..10 gives 20, while a reversed range such as 5..4 gives 0 and is
  // refused.
  if (thickness < 1) {
    throw Error(Error::Kind::kInvalidValue, "the map thickness must be 1 or more", {},
                fmt::format("{}", thickness));
  }
  if (thickness > static_cast<double>(kMaxDrawableCoordinate)) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("the map thickness must be at most {} layers", kMaxDrawableCoordinate),
                {}, fmt::format("{:.0f}", thickness));
  }
  // The thickness alone does not settle this: a range of few layers can still lie far from zero,
  // so each end is checked too.
  requireDrawable(params.minZ, "map thickness");
  requireDrawable(params.maxZ, "map thickness");
  // The finite test is needed for NaN, which compares false with everything and would slip past
  // the range test. The text scale below is guarded the same way.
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
  // A new sector's system count follows from the parameters, so a hopeless size is refused before
  // the work of making it. Jumps are still unknown and count as 0; a loaded sector's counts are
  // known only after reading. The check further down covers both with the real numbers.
  if (!loading) {
    requireRoomFor(request, request.params, static_cast<double>(systemCount(request.params)), 0);
  }
  RunFiles files(request);

  Sector sector = readOrMake(request, random, diagnostics, progress);

  // From here on the page size is this one, not the request's: the checks, the drawing and the
  // kept sector must all use it.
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
  // Even a fitted page can leave systems outside, since those at x or y below 1 fit no page.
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
  // These checks wait for the final page size, which fitting may have changed since the request.
  for (const ExtraOutput& extra : request.extras) {
    if (extra.check) extra.check(params);
  }

  // Worked out before the outputs are written, so a route function that throws ends the run with
  // nothing drawn.
  const std::optional<Route> route =
      request.route ? request.route(sector.systems, sector.jumps) : std::nullopt;
  std::shared_ptr<const Scene> scene =
      writeOutputs(request, params, sector, files, diagnostics, progress, route);
  // Nothing is reported after the commit: a cancel heard there would call a run whose files are
  // already in place a failure.
  files.commit();
  result.scene = std::move(scene);
  // Moving the sector away has to come last: the counts, the warnings, the route and the outputs
  // all read it first.
  if (request.keepSector) result.sector = keep(params, std::move(sector));
  return result;
}

// Everything else keeps RunRequest's defaults: a loaded sector is not fitted to, no factions are
// asked for, and neither sector nor scene is handed back.
RunResult runGeneration(const MapParameters& params, const std::string& inDataName,
                        RandomSource& random, std::ostream& diagnostics,
                        const StageProgressFn& progress) {
  RunRequest request;
  request.params = params;
  request.inDataName = inDataName;
  return runGeneration(request, random, diagnostics, progress);
}

}  // namespace corv
