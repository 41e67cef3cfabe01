// What File > Export... hands the worker: everything the export reads, taken from the window when
// it starts, so that the window can go on editing the sector meanwhile.
//
// Toolkit-free, so that what an export is asked to draw can be checked without a display.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "routes/route.h"
#include "run/generation_run.h"
#include "shell/form/export_choice.h"
#include "shell/form/export_png_width.h"
#include "shell/view/shown_scene.h"
#include "stars/star_system.h"

namespace corv {

struct ExportJob {
  std::shared_ptr<const KeptSector> sector;  // as edited when the export started
  std::shared_ptr<const ShownScene> shown;   // the map in the view; pictures are drawn from it
  ExportChoice choice;
  int pngWidth = kDefaultPngWidth;
  // The route the pictures draw (PNG, PDF, poster, handout): the drawn positions of its stops,
  // layout units, and the stops, which the handout lists. Empty when there is none.
  std::vector<Point> routePoints;
  std::optional<Route> route;
};

// The export of `sector` and the map `shown` (null when the view shows none) that `choice` and
// `pngWidth` ask for. `route` and `points` are the route the window shows (null when none);
// the job draws it when `drawRoute`, and leaves it out otherwise.
ExportJob exportJob(std::shared_ptr<const KeptSector> sector,
                    std::shared_ptr<const ShownScene> shown, ExportChoice choice, int pngWidth,
                    const Route* route, const std::vector<Point>* points, bool drawRoute);

// The sector as the exports see it, route included when the job has one. Refers to `job`, which
// must outlive it.
FinishedSector finishedSectorOf(const ExportJob& job);

// Writes the job's export, as exportSector does (export/run_exports.h): the poster when the
// choice is one, else the format of the path's extension, completely or not at all. `progress`
// hears the export's stages; what it throws ends the export with nothing written.
void runExportJob(const ExportJob& job, const StageProgressFn& progress);

}  // namespace corv
