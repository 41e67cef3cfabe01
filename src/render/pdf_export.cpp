#include "render/pdf_export.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fmt/format.h>

#include <exception>
#include <memory>
#include <string_view>

#include "common/error.h"
#include "render/picture_image.h"
#include "render/svg_picture.h"

namespace corv {
namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kPointsPerPixel = 72.0 / 96.0;

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// What cairo's write callback needs; the first failure is kept, to be thrown once cairo is done.
struct PdfOutput {
  OutputFile& out;
  std::exception_ptr failure;
};

cairo_status_t writeToOutput(void* closure, const unsigned char* data, unsigned int length) {
  auto* output = static_cast<PdfOutput*>(closure);
  if (output->failure) return CAIRO_STATUS_WRITE_ERROR;
  try {
    output->out.write(std::string_view(reinterpret_cast<const char*>(data), length));
  } catch (...) {
    // Nothing may unwind through cairo's C frames.
    output->failure = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

struct PageSize {
  double width;
  double height;
};

PageSize pageOf(const SvgPicture& picture) {
  if (const auto viewBox = picture.viewBoxSize()) {
    return {viewBox->first * kPointsPerMillimetre, viewBox->second * kPointsPerMillimetre};
  }
  return {picture.width() * kPointsPerPixel, picture.height() * kPointsPerPixel};
}

[[noreturn]] void cannotWrite(const OutputFile& out, cairo_status_t status) {
  throw Error(Error::Kind::kCannotWrite,
              fmt::format("cannot write PDF document ({})", cairo_status_to_string(status)),
              {out.path(), {}});
}

}  // namespace

void renderSvgToPdf(const std::string& svgPath, OutputFile& out,
                    const PictureProgressFn& progress) {
  const SvgPicture picture = SvgPicture::fromFile(svgPath, progress);
  const PageSize page = pageOf(picture);
  PdfOutput output{out, nullptr};
  const SurfacePtr surface(
      cairo_pdf_surface_create_for_stream(writeToOutput, &output, page.width, page.height));
  if (const cairo_status_t status = cairo_surface_status(surface.get())) cannotWrite(out, status);
  {
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    picture.renderInto(cr.get(), page.width, page.height);
    if (const cairo_status_t status = cairo_status(cr.get())) cannotWrite(out, status);
  }
  // Finishing writes the document; a write that failed on the way shows here.
  cairo_surface_finish(surface.get());
  if (output.failure) std::rethrow_exception(output.failure);
  if (const cairo_status_t status = cairo_surface_status(surface.get())) cannotWrite(out, status);
}

}  // namespace corv
