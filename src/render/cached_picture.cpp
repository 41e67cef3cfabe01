/*
 * Pairs a picture with its latest painted image: needsPaint() limits the requests, and accept()
 * matches results to the picture by pointer.
 */
#include "render/cached_picture.h"

#include <utility>

namespace corv {

CachedPicture::CachedPicture(std::shared_ptr<const SvgPicture> picture)
    : picture_(std::move(picture)) {}

void CachedPicture::setPicture(std::shared_ptr<const SvgPicture> picture, SurfacePtr image,
                               Key key) {
  picture_ = std::move(picture);
  image_ = std::move(image);
  imageKey_ = image_ ? key : Key{};
  // Otherwise a new picture without an image, viewed at the size last asked for, would get no
  // paint request.
  asked_.reset();
}

bool CachedPicture::accept(const std::shared_ptr<const SvgPicture>& from, Key key,
                           SurfacePtr image) {
  if (from != picture_ || !image) return false;
  image_ = std::move(image);
  imageKey_ = key;
  return true;
}

bool CachedPicture::needsPaint(const Key& key) {
  if (image_ && imageKey_ == key) return false;
  if (asked_ == key) return false;
  asked_ = key;
  return true;
}

}  // namespace corv
