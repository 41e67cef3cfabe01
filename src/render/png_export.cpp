#include "render/png_export.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/error.h"
#include "common/output_file.h"
#include "render/picture_image.h"
#include "render/svg_picture.h"

namespace corv {
namespace {

cairo_status_t writeToOutput(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<OutputFile*>(closure);
  try {
    out->write(std::string_view(reinterpret_cast<const char*>(data), length));
  } catch (...) {
    // Nothing may unwind through cairo's C frames.
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

int pngHeightFor(double pictureWidth, double pictureHeight, int widthPx,
                 const std::string& pngPath) {
  if (widthPx < 1 || widthPx > kMaxImageSide) {
    throw Error(Error::Kind::kInvalidValue, "image width out of range", {pngPath, {}},
                fmt::format("{}", widthPx));
  }
  const double height = std::round(pictureHeight * widthPx / pictureWidth);
  if (!(height <= kMaxImageSide)) {
    throw Error(Error::Kind::kInvalidValue, "image height out of range", {pngPath, {}},
                fmt::format("{}", height));
  }
  return std::max(1, static_cast<int>(height));
}

void renderSvgToPng(const std::string& svgPath, OutputFile& out, int widthPx,
                    const PictureProgressFn& progress) {
  const SvgPicture picture = SvgPicture::fromFile(svgPath, progress);
  const int heightPx = pngHeightFor(picture.width(), picture.height(), widthPx, out.path());
  const SurfacePtr image =
      renderToImage(picture, widthPx, heightPx, widthPx / picture.width(), progress);
  const cairo_status_t status = cairo_surface_write_to_png_stream(image.get(), writeToOutput, &out);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw Error(Error::Kind::kCannotWrite,
                fmt::format("cannot write PNG image ({})", cairo_status_to_string(status)),
                {out.path(), {}});
  }
}

void renderSvgToPng(const std::string& svgPath, const std::string& pngPath, int widthPx) {
  OutputFile out(pngPath);
  renderSvgToPng(svgPath, out, widthPx);
  out.commit();
}

}  // namespace corv
