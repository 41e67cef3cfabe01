// What "Generate Map" does off the window's thread: the generation run, then what the map view
// needs to show the new map at once. A run that kept its scene hands the view that scene with
// its index, which the view paints itself at any zoom; otherwise the map file is read back and
// painted for the view's area.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "render/cached_picture.h"
#include "run/generation_run.h"
#include "shell/view/shown_scene.h"
#include "stars/map_parameters.h"
#include "stars/random_source.h"

namespace corv {

// The stages after the run's own, as the progress function hears them.
inline constexpr std::string_view kReadingMapStage = "reading the map";
inline constexpr std::string_view kPaintingMapStage = "painting the map";

// Filled as the work goes, so that what was done is known when a later stage fails.
struct WindowRunOutput {
  RunResult result;
  bool filesWritten = false;                  // the run completed: its files are in place
  std::shared_ptr<const ShownScene> scene;    // the run's scene, when the request kept it
  std::shared_ptr<const SvgPicture> picture;  // the new map, once read
  SurfacePtr image;                           // the picture painted for `key`, when there is one
  CachedPicture::Key key;
  std::optional<std::uint64_t> seed;  // of the random source, for a new sector; set by the caller
};

// The view the picture is painted for: its area in pixels, the picture fitted into it.
struct ViewArea {
  int width = 0;
  int height = 0;
};

// runGeneration(request, random, diagnostics, progress), then either the scene it kept, indexed,
// or (without request.keepScene) the map file it wrote read and painted for `area` (nothing
// painted when the area is empty). `progress` hears the run's stages
// and then kReadingMapStage and kPaintingMapStage; what it throws ends the work there, and so
// does any failure: corv::Error, with `out` telling how far the work had come.
void runForWindow(const RunRequest& request, RandomSource& random, std::ostream& diagnostics,
                  ViewArea area, const StageProgressFn& progress, WindowRunOutput& out);

}  // namespace corv
