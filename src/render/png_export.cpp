/*
 * Turns a scene into a PNG in two stages: the map is painted into an image in memory, which is
 * then encoded into the output. The height follows from the requested width and the map's
 * proportions, and a size out of range is refused before the image is made. An index or density
 * picture made here lives only for the painting, while the image outlives it for the encoding.
 */
#include "render/png_export.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/error.h"
#include "render/cairo_output.h"
#include "render/density/density_pyramid.h"
#include "render/picture_image.h"
#include "render/scene_painter.h"
#include "render/view_transform.h"

namespace corv {
namespace {

// The narrowest route line on a picture, in pixels, as in the window.
constexpr double kPictureRouteWidth = 3.0;

SurfacePtr blackImage(int width, int height) {
  SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
    throw Error(Error::Kind::kTooLarge, "cannot make an image of this size", {},
                fmt::format("{} x {}", width, height));
  }
  return image;
}

}  // namespace

int pngHeightFor(double pictureWidth, double pictureHeight, int widthPx,
                 const std::string& pngPath) {
  if (widthPx < 1 || widthPx > kMaxImageSide) {
    throw Error(Error::Kind::kInvalidValue, "image width out of range", {pngPath, {}},
                fmt::format("{}", widthPx));
  }
  // A 1000 x 400 picture at 333 pixels wide gives 133.2, so 133; a very flat one can round to 0,
  // which the return raises to 1.
  const double height = std::round(pictureHeight * widthPx / pictureWidth);
  // Tested as a double, since casting a value too large for int is undefined; the negation refuses
  // NaN as well.
  if (!(height <= kMaxImageSide)) {
    throw Error(Error::Kind::kInvalidValue, "image height out of range", {pngPath, {}},
                fmt::format("{}", height));
  }
  return std::max(1, static_cast<int>(height));
}

void writeScenePng(const Scene& scene, const SceneIndex* index, OutputFile& out, int widthPx,
                   const ProgressFn& progress, const std::vector<Point>* route,
                   const std::vector<std::uint8_t>* nameRanks, const FactionAreas* factions) {
  const MapFrame frame = mapFrameOf(scene);
  const ViewSize size{widthPx,
                      pngHeightFor(frame.pictureWidth, frame.pictureHeight, widthPx, out.path())};
  if (progress) progress(0, 1);
  const SurfacePtr image = blackImage(size.width, size.height);
  {
    // Held in this block so that an index made here outlasts the painter but is freed before the
    // PNG is encoded.
    std::optional<SceneIndex> own;
    if (index == nullptr) index = &own.emplace(scene);
    if (progress) progress(0, 1);
    ScenePainter painter;
    // The route stays in sight however many systems the picture shrinks.
    PaintRequest request{fitView(frame, size).transform, size, {}, {}, route, kPictureRouteWidth};
    request.nameRanks = nameRanks;
    request.factions = factions;
    // The painting of a large picture takes seconds: a cancel stops it as it goes.
    if (progress) request.poll = [&progress] { progress(0, 1); };
    // A picture with more stars than pixels looks as the window's view at its scale does.
    std::optional<DensityPyramid> density;
    if (DensityPyramid::wouldShow(scene, request.view.scale)) {
      request.density = &density.emplace(scene, request.poll);
    }
    cairo_t* cr = cairo_create(image.get());
    try {
      painter.paint(cr, scene, *index, request);
    } catch (...) {
      cairo_destroy(cr);
      throw;
    }
    cairo_destroy(cr);
  }
  if (progress) progress(1, 1);
  CairoOutput output(out, progress);
  const cairo_status_t status =
      cairo_surface_write_to_png_stream(image.get(), CairoOutput::write, &output);
  // Comes before the status test so that an exception raised during the writing, such as a cancel
  // from progress, is reported in place of the general write error.
  output.rethrowIfFailed();
  if (status != CAIRO_STATUS_SUCCESS) {
    throw Error(Error::Kind::kCannotWrite,
                fmt::format("cannot write PNG image ({})", cairo_status_to_string(status)),
                {out.path(), {}});
  }
}

}  // namespace corv
