/*
 * Does the generation run, then prepares what the view shows, filling `out` step by step so that
 * an exception leaves the finished steps on record. A scene that was kept is indexed and ends the
 * work; otherwise the written map file is read and painted to fit `area`.
 */
#include "shell/run/window_run.h"

#include <utility>
#include <vector>

#include "shell/view/view_fit.h"

namespace corv {

void runForWindow(const RunRequest& request, RandomSource& random, std::ostream& diagnostics,
                  ViewArea area, const StageProgressFn& progress, WindowRunOutput& out) {
  out.result = runGeneration(request, random, diagnostics, progress);
  // Set as soon as the run has returned: a failure from here on concerns only the display.
  out.filesWritten = true;
  if (out.result.scene) {
    std::vector<bool> noted;
    if (out.result.sector) {
      noted.resize(out.result.sector->systems.size());
      for (const auto& [system, notes] : out.result.sector->notes) {
        // Marks systems that have at least one note; an index past the sector's systems is passed
        // over.
        if (system < noted.size() && !notes.empty()) noted[system] = true;
      }
    }
    out.scene = std::make_shared<const ShownScene>(out.result.scene, noted);
    return;
  }
  out.picture = std::make_shared<const SvgPicture>(
      SvgPicture::fromFile(request.params.filename, stageProgress(progress, kReadingMapStage)));
  const ViewFit fit =
      computeScale(out.picture->width(), out.picture->height(), area.width, area.height);
  // Leaves the picture in `out` without an image.
  if (fit.width < 1 || fit.height < 1) return;
  out.image = renderToImage(*out.picture, fit.width, fit.height, fit.scale,
                            stageProgress(progress, kPaintingMapStage));
  out.key = {fit.width, fit.height, fit.scale};
}

}  // namespace corv
