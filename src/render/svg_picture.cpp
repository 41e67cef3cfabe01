/*
 * Parses SVG documents with librsvg, settles their size in pixels once, and paints them onto a
 * cairo context. Both factories produce a parsed RsvgHandle, which the private constructor takes
 * over to set the resolution and work out the size. The file route reads through a WatchedStream,
 * so that a progress function can follow and stop it. Failures reported as a GError leave as an
 * Error naming the picture.
 */
#include "render/svg_picture.h"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <optional>
#include <utility>

#include "common/error.h"
#include "render/watched_stream.h"

namespace corv {

// Owns the one reference taken over on construction; a copy would release it a second time. Being
// defined here, it keeps librsvg's types out of the header.
struct SvgPicture::Handle {
  explicit Handle(RsvgHandle* h) : rsvg(h) {}
  ~Handle() { g_object_unref(rsvg); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  RsvgHandle* rsvg;
};

namespace {

constexpr double kPixelsPerInch = 96.0;

// Takes over `error` and frees it before throwing; the message is copied first because it dies
// with the error. A null `error` is allowed.
[[noreturn]] void failWith(GError* error, const std::string& name, const char* what) {
  std::string reason = error != nullptr ? error->message : "unknown reason";
  if (error != nullptr) g_error_free(error);
  throw Error(Error::Kind::kMalformedInput, fmt::format("{} ({})", what, reason), {name, {}});
}

template <typename T>
struct GObjectDeleter {
  void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

// The length of an opened file in bytes; 0 when it cannot be told.
std::uint64_t lengthOf(GFileInputStream* input) {
  GFileInfo* info =
      g_file_input_stream_query_info(input, G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, nullptr);
  // The query's own error is dropped: an unknown length costs only the total passed to the
  // progress function, not the load.
  if (info == nullptr) return 0;
  const goffset size = g_file_info_get_size(info);
  g_object_unref(info);
  return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

bool usableSize(double width, double height) {
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

// The width and height of the picture's viewBox, when it has a usable one.
std::optional<std::pair<double, double>> viewBoxOf(RsvgHandle* rsvg) {
  gboolean hasWidth = FALSE;
  gboolean hasHeight = FALSE;
  gboolean hasViewBox = FALSE;
  RsvgLength unusedWidth;
  RsvgLength unusedHeight;
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(rsvg, &hasWidth, &unusedWidth, &hasHeight, &unusedHeight,
                                       &hasViewBox, &viewBox);
  if (!hasViewBox || !usableSize(viewBox.width, viewBox.height)) return std::nullopt;
  return std::pair(viewBox.width, viewBox.height);
}

// The size librsvg reports for the svg element's width and height, else the viewBox's.
std::pair<double, double> pictureSize(RsvgHandle* rsvg, const std::string& name) {
  double width = 0;
  double height = 0;
  // A reported size of zero also falls through to the viewBox: width 0 with viewBox "0 0 200 100"
  // gives 200 x 100.
  if (rsvg_handle_get_intrinsic_size_in_pixels(rsvg, &width, &height) &&
      usableSize(width, height)) {
    return {width, height};
  }
  if (const auto viewBox = viewBoxOf(rsvg)) return *viewBox;
  throw Error(Error::Kind::kMalformedInput, "SVG picture has no usable width and height",
              {name, {}});
}

}  // namespace

SvgPicture::SvgPicture(std::unique_ptr<Handle> handle, std::string name)
    : handle_(std::move(handle)), name_(std::move(name)) {
  // Must come before the size is read, since physical units are converted with it: a width of 2in
  // gives 2 x 96 = 192 pixels.
  rsvg_handle_set_dpi(handle_->rsvg, kPixelsPerInch);
  std::tie(width_, height_) = pictureSize(handle_->rsvg, name_);
}

// Defaulted here, where Handle is complete, because unique_ptr must be able to delete it. A
// moved-from picture holds no handle: it may be assigned to or destroyed, but not painted.
SvgPicture::SvgPicture(SvgPicture&&) noexcept = default;
SvgPicture& SvgPicture::operator=(SvgPicture&&) noexcept = default;
SvgPicture::~SvgPicture() = default;

SvgPicture SvgPicture::fromFile(const std::string& path, const PictureProgressFn& progress) {
  const GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  GError* error = nullptr;
  const GObjectPtr<GFileInputStream> input(g_file_read(file.get(), nullptr, &error));
  if (!input) failWith(error, path, "cannot read SVG picture");
  const WatchedStream watched(G_INPUT_STREAM(input.get()), lengthOf(input.get()), progress);
  // The file stands for the document's base, as librsvg's own file reading would give it.
  RsvgHandle* rsvg = rsvg_handle_new_from_stream_sync(watched.stream(), file.get(),
                                                      RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
  if (rsvg == nullptr) {
    // An exception from the progress function takes precedence over librsvg's error, which would
    // only tell of a cancelled read. That path frees the error itself, since it never reaches
    // failWith.
    try {
      watched.rethrowIfStopped();
    } catch (...) {
      g_clear_error(&error);
      throw;
    }
    failWith(error, path, "cannot read SVG picture");
  }
  return SvgPicture(std::make_unique<Handle>(rsvg), path);
}

SvgPicture SvgPicture::fromMemory(std::string_view text, const std::string& name) {
  GError* error = nullptr;
  RsvgHandle* rsvg =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (rsvg == nullptr) failWith(error, name, "cannot read SVG picture");
  return SvgPicture(std::make_unique<Handle>(rsvg), name);
}

void SvgPicture::render(cairo_t* cr, double scale) const {
  renderInto(cr, width_ * scale, height_ * scale);
}

void SvgPicture::renderInto(cairo_t* cr, double width, double height) const {
  cairo_save(cr);
  // librsvg paints beyond the viewport where shapes overflow it; the picture ends at its edge.
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  const RsvgRectangle viewport{0, 0, width, height};
  GError* error = nullptr;
  const bool painted = rsvg_handle_render_document(handle_->rsvg, cr, &viewport, &error);
  // Comes before the throw below, so that the caller's clip and state return on failure too.
  cairo_restore(cr);
  if (!painted) failWith(error, name_, "cannot paint SVG picture");
}

std::optional<std::pair<double, double>> SvgPicture::viewBoxSize() const {
  return viewBoxOf(handle_->rsvg);
}

}  // namespace corv
