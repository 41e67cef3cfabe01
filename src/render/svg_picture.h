// A parsed SVG picture that paints itself onto a cairo context (librsvg).
//
// The picture is parsed once, on construction; painting it again costs no parsing. Its size is
// the intrinsic size of the svg element's width and height in pixels (96 per inch); a picture
// whose width or height has no absolute size (a percentage, or none) takes its size from the
// viewBox instead. A picture with neither, or with a size that is zero, negative or not finite,
// is refused: nothing could scale it.
//
// An SvgPicture is movable, not copyable, and is not safe for concurrent use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

typedef struct _cairo cairo_t;

namespace corv {

// Hears how far a long parse or paint has come: the work done and the work in all (0 when not
// known). It may throw to stop the work; the parse or paint then ends by rethrowing what it threw.
using PictureProgressFn = std::function<void(std::uint64_t done, std::uint64_t total)>;

class SvgPicture {
 public:
  // Parses the file at `path`. Throws Error(kMalformedInput) naming `path` when the file cannot
  // be read or parsed, or has no usable size. `progress`, when given, hears the bytes read so far
  // and the file's length before every read; what it throws ends the parse there.
  static SvgPicture fromFile(const std::string& path, const PictureProgressFn& progress = {});

  // Parses `text`, an SVG document held in memory. `name` stands for the document in errors.
  // Throws Error(kMalformedInput) as fromFile does.
  static SvgPicture fromMemory(std::string_view text, const std::string& name);

  SvgPicture(SvgPicture&&) noexcept;
  SvgPicture& operator=(SvgPicture&&) noexcept;
  ~SvgPicture();

  // The picture's size in pixels; both are finite and greater than zero.
  double width() const { return width_; }
  double height() const { return height_; }

  // Paints the whole picture onto `cr` scaled by `scale`, with its top-left corner at the
  // origin of `cr`'s current user space, and nothing outside the rectangle
  // (0, 0, width() * scale, height() * scale). The state of `cr` is left as it was.
  // Requires scale > 0. Throws Error(kMalformedInput) naming the picture when librsvg fails.
  void render(cairo_t* cr, double scale) const;

  // Paints the whole picture into the rectangle (0, 0, width, height) of `cr`'s current user
  // space, fitted as the picture's preserveAspectRatio says (centred and uniformly scaled unless
  // it says otherwise), and nothing outside it. Requires width > 0 and height > 0. Throws as
  // render does.
  void renderInto(cairo_t* cr, double width, double height) const;

  // The width and height of the svg element's viewBox, in its user units; nothing when it has
  // none or one that is empty.
  std::optional<std::pair<double, double>> viewBoxSize() const;

  // The name given on construction: the path, or the name of a picture held in memory.
  const std::string& name() const { return name_; }

 private:
  struct Handle;
  SvgPicture(std::unique_ptr<Handle> handle, std::string name);

  std::unique_ptr<Handle> handle_;
  std::string name_;
  double width_ = 0;
  double height_ = 0;
};

}  // namespace corv
