/*
 * Checks the scale that fits a picture into a view, and the whole-pixel size that follows from it.
 */
#include "shell/view/view_fit.h"

#include <gtest/gtest.h>

#include <limits>

namespace corv {
namespace {

struct FitCase {
  double pictureWidth;
  double pictureHeight;
  int viewWidth;
  int viewHeight;
  double scale;
  int width;
  int height;
};

TEST(ComputeScale, FitsThePictureIntoTheViewCuttingTowardZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The smaller of the two ratios wins: 800 x 800 in 600 x 400 gives 0.75 and 0.5, so 0.5 and 400
  // x 400. Sizes are cut, not rounded, so 399.99 becomes 399, and small pictures are enlarged, as
  // the scale of 1.2 shows. Sizes that are zero, negative, infinite or not a number give zeros.
  const FitCase cases[] = {
      {800, 800, 600, 400, 0.5, 400, 400},
      {800, 400, 400, 600, 0.5, 400, 200},
      {400, 399.99, 400, 400, 1.0, 400, 399},
      {1000, 10, 1200, 800, 1.2, 1200, 12},
      // Nothing to show: no area in the picture or the view.
      {0, 800, 600, 400, 0, 0, 0},
      {800, 800, 0, 400, 0, 0, 0},
      {800, 800, 600, -1, 0, 0, 0},
      {nan, 800, 600, 400, 0, 0, 0},
      {inf, 800, 600, 400, 0, 0, 0},
  };
  for (const FitCase& c : cases) {
    const ViewFit fit = computeScale(c.pictureWidth, c.pictureHeight, c.viewWidth, c.viewHeight);
    SCOPED_TRACE(::testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " in "
                                      << c.viewWidth << "x" << c.viewHeight);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.height);
  }
}

}  // namespace
}  // namespace corv
