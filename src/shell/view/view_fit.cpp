#include "shell/view/view_fit.h"

#include <algorithm>
#include <cmath>

namespace corv {

ViewFit computeScale(double pictureWidth, double pictureHeight, int viewWidth, int viewHeight) {
  if (!(pictureWidth > 0) || !(pictureHeight > 0) || viewWidth <= 0 || viewHeight <= 0) return {};
  const double scale = std::min(viewWidth / pictureWidth, viewHeight / pictureHeight);
  if (!(scale > 0) || !std::isfinite(scale)) return {};
  // Both products are at most the view's side (up to rounding), so they fit in an int.
  const auto cut = [](double length) { return static_cast<int>(std::trunc(length)); };
  return {scale, cut(pictureWidth * scale), cut(pictureHeight * scale)};
}

}  // namespace corv
