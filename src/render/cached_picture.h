// A picture together with its last painted image, for a view that repaints often.
//
// image() paints the picture only when the size or scale asked for differs from the last call
// or the picture was replaced since; otherwise it hands back the image it already holds, which
// is the same, pixel for pixel, as one painted afresh.
#pragma once

#include <optional>

#include "render/picture_image.h"
#include "render/svg_picture.h"

namespace corv {

class CachedPicture {
 public:
  explicit CachedPicture(SvgPicture picture) : picture_(std::move(picture)) {}

  const SvgPicture& picture() const { return picture_; }

  // Replaces the picture and drops the image painted from the previous one.
  void setPicture(SvgPicture picture);

  // The picture painted as by renderToImage(picture(), width, height, scale), which also gives
  // the errors. The image stays owned by this object and is valid until the next call of
  // image() or setPicture().
  cairo_surface_t* image(int width, int height, double scale);

  // How many times an image has been painted; tells a caller (and a test) whether it was reused.
  unsigned paintCount() const { return paintCount_; }

 private:
  struct Key {
    int width;
    int height;
    double scale;
    bool operator==(const Key&) const = default;
  };

  SvgPicture picture_;
  std::optional<Key> key_;
  SurfacePtr image_;
  unsigned paintCount_ = 0;
};

}  // namespace corv
