/*
 * Gathers what an export needs into a job that shares ownership of the sector and map and copies
 * the route, then presents it to the exporters as a view of pointers into that job. `sector` must
 * not be null; `shown` may be.
 */
#include "shell/run/export_job.h"

#include <utility>

#include "export/run_exports.h"

namespace corv {

ExportJob exportJob(std::shared_ptr<const KeptSector> sector,
                    std::shared_ptr<const ShownScene> shown, ExportChoice choice, int pngWidth,
                    const Route* route, const std::vector<Point>* points, bool drawRoute) {
  // The arguments are moved from here, so the test below must ask `job.shown`: `shown` itself is
  // null by then.
  ExportJob job{std::move(sector), std::move(shown), std::move(choice), pngWidth, {}, {}};
  // The route's points lie on the map in the view: without that map there is nothing to draw on.
  if (drawRoute && route != nullptr && points != nullptr && job.shown) {
    job.routePoints = *points;
    job.route = *route;
  }
  return job;
}

FinishedSector finishedSectorOf(const ExportJob& job) {
  // exportJob() sets the points and the route together, so this one test decides for both.
  const bool routed = job.route.has_value();
  return {.params = job.sector->params,
          .systems = job.sector->systems,
          .jumps = job.sector->jumps,
          .scene = job.shown ? job.shown->scene.get() : nullptr,
          .route = routed ? &job.routePoints : nullptr,
          .itinerary = routed ? &*job.route : nullptr,
          .notes = &job.sector->notes,
          .factions = &job.sector->factions};
}

void runExportJob(const ExportJob& job, const StageProgressFn& progress) {
  const FinishedSector finished = finishedSectorOf(job);
  if (job.choice.posterPaper) {
    exportSector(finished, job.choice.path, PosterRequest{*job.choice.posterPaper, {}}, progress);
  } else {
    // Without a map, the exporter gets a null index, matching the null scene in `finished`.
    exportSector(finished, job.choice.path, job.pngWidth, progress,
                 job.shown ? &job.shown->index : nullptr);
  }
}

}  // namespace corv
