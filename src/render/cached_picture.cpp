#include "render/cached_picture.h"

namespace corv {

void CachedPicture::setPicture(SvgPicture picture) {
  picture_ = std::move(picture);
  key_.reset();
  image_.reset();
}

cairo_surface_t* CachedPicture::image(int width, int height, double scale) {
  const Key key{width, height, scale};
  if (key_ != key) {
    key_.reset();
    image_ = renderToImage(picture_, width, height, scale);
    key_ = key;
    ++paintCount_;
  }
  return image_.get();
}

}  // namespace corv
