// How the map view fits a picture into the space it has.
#pragma once

namespace corv {

struct ViewFit {
  double scale = 0;  // picture pixels to view pixels; 0 when nothing can be shown
  int width = 0;     // the view's new size: the picture at `scale`, cut toward zero
  int height = 0;
};

// The largest rectangle of the picture's proportions that a view of `viewWidth` x `viewHeight`
// pixels holds: scale = min(viewWidth / pictureWidth, viewHeight / pictureHeight), and the
// picture's size times scale, each cut toward zero. An 800 x 800 picture in a 600 x 400 view:
// scale 0.5, 400 x 400. A picture or view without area gives the empty fit (scale 0, 0 x 0).
ViewFit computeScale(double pictureWidth, double pictureHeight, int viewWidth, int viewHeight);

}  // namespace corv
