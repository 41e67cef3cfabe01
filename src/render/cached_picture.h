// The picture a view shows, together with the image of it that the view holds.
//
// Painting a large picture can take minutes, so the image is painted elsewhere (off the window's
// thread) and handed in when done. Meanwhile the view keeps the last image it got for this
// picture: painted for another size, it can be shown stretched until the right one arrives.
// needsPaint() tells the view when to ask for a new image, once per size.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "render/picture_image.h"
#include "render/svg_picture.h"

namespace corv {

class CachedPicture {
 public:
  // What an image was painted for: its size in pixels and the picture's scale in it.
  struct Key {
    int width = 0;
    int height = 0;
    double scale = 0;
    bool operator==(const Key&) const = default;
  };

  explicit CachedPicture(std::shared_ptr<const SvgPicture> picture);

  const SvgPicture& picture() const { return *picture_; }
  const std::shared_ptr<const SvgPicture>& sharedPicture() const { return picture_; }

  // Replaces the picture, with an image already painted from it for `key`, or none. The image of
  // the previous picture is dropped, and so is any paint asked for it.
  void setPicture(std::shared_ptr<const SvgPicture> picture, SurfacePtr image, Key key);
  void setPicture(std::shared_ptr<const SvgPicture> picture) {
    setPicture(std::move(picture), nullptr, Key());
  }

  // Takes an image painted from `from` for `key`. Ignored (false) when `from` is no longer the
  // picture shown (a paint that ended after the picture was replaced) or there is no image.
  bool accept(const std::shared_ptr<const SvgPicture>& from, Key key, SurfacePtr image);

  // The image held, or null; and what it was painted for.
  cairo_surface_t* image() const { return image_.get(); }
  const Key& imageKey() const { return imageKey_; }

  // Whether a view that paints for `key` should ask for an image now: it holds none for `key`
  // and has not asked for one since the last call with another key or picture. Remembers that it
  // asked, so a paint that fails is not asked for again at every repaint.
  bool needsPaint(const Key& key);

 private:
  std::shared_ptr<const SvgPicture> picture_;
  SurfacePtr image_;
  Key imageKey_;
  std::optional<Key> asked_;
};

}  // namespace corv
