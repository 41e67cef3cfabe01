// Fitting, zooming, panning and resizing the view of a map, as plain arithmetic.
#include "render/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/map_units.h"

namespace corv {
namespace {

Scene sized(std::int64_t maxX, std::int64_t maxY) {
  Scene scene;
  scene.maxX = maxX;
  scene.maxY = maxY;
  return scene;
}

void expectNear(Point actual, Point expected, double tolerance = 1e-6) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class ViewTransformTest : public ::testing::Test {
 protected:
  const MapFrame frame = mapFrameOf(sized(20, 20));  // 3150 x 3150 pixels, viewBox 833 mm
  const ViewSize size{600, 400};
  const ViewState fitted = fitView(frame, size);
};

TEST_F(ViewTransformTest, FitShowsTheWholeFrameCentredAsLibrsvgPlacesIt) {
  EXPECT_EQ(frame.pictureWidth, 3150);
  EXPECT_NEAR(frame.width, 833 / p2mm, 1e-9);
  EXPECT_TRUE(fitted.fitted);
  // librsvg scales the picture by 400 / 3150 and its viewBox by 3150 / 833 per millimetre.
  EXPECT_NEAR(fitted.transform.scale, 400.0 / 3150 * 3150 / 833 * p2mm, 1e-12);
  expectNear(fitted.transform.toView({0, 0}), {100, 0});
  expectNear(fitted.transform.toView({frame.width, frame.height}), {500, 400});

  // The viewBox of a 10 x 5 sector (436 x 238 mm) is a little wider than its picture
  // (1650 x 900): it is fitted by height and centred across.
  const MapFrame wide = mapFrameOf(sized(10, 5));
  const ViewTransform t = fitView(wide, {1650, 900}).transform;
  EXPECT_NEAR(t.scale, 900.0 / 238 * p2mm, 1e-12);
  EXPECT_NEAR(t.toView({0, 0}).x, (1650 - 436 * 900.0 / 238) / 2, 1e-9);
  EXPECT_EQ(t.origin.y, 0);

  EXPECT_EQ(fitView(frame, {0, 400}).transform.scale, 0);
  EXPECT_EQ(fitView(MapFrame{}, size).transform.scale, 0);
}

TEST_F(ViewTransformTest, ZoomKeepsThePointUnderTheCursorWithinTheLimits) {
  const Point cursor{420, 130};
  const Point under = fitted.transform.toLayout(cursor);
  const ViewState in = zoomView(fitted, frame, size, 2.5, cursor);
  EXPECT_FALSE(in.fitted);
  EXPECT_NEAR(in.transform.scale, 2.5 * fitted.transform.scale, 1e-12);
  expectNear(in.transform.toView(under), cursor);

  // At most about 8 cells across the view's width.
  EXPECT_NEAR(maxScale(frame, size), 600.0 / (8 * 150), 1e-12);
  const ViewState deepest = zoomView(in, frame, size, 1e6, cursor);
  EXPECT_NEAR(deepest.transform.scale, maxScale(frame, size), 1e-12);
  expectNear(deepest.transform.toView(in.transform.toLayout(cursor)), cursor);

  // Zooming out stops at the fitted view, which it then is.
  ViewState out = deepest;
  for (int i = 0; i < 40; ++i)
    out = zoomView(out, frame, size, 1 / 1.25, {10, 390});
  EXPECT_TRUE(out.fitted);
  EXPECT_EQ(out.transform, fitted.transform);
}

TEST_F(ViewTransformTest, PanMovesTheMapButNeverOutOfSight) {
  const ViewState in = zoomView(fitted, frame, size, 4, {300, 200});
  const ViewState moved = panView(in, frame, size, 35, -20);
  EXPECT_EQ(moved.transform.scale, in.transform.scale);
  expectNear(moved.transform.origin, {in.transform.origin.x + 35, in.transform.origin.y - 20});

  // The map point at the view's centre stays within the map's frame.
  const ViewState far = panView(in, frame, size, 1e6, -1e6);
  expectNear(far.transform.toLayout({300, 200}), {0, frame.height});
}

TEST_F(ViewTransformTest, ResizeKeepsCentreAndScaleOrStaysFitted) {
  const ViewState in = zoomView(fitted, frame, size, 3, {100, 100});
  const Point centre = in.transform.toLayout({300, 200});
  const ViewState bigger = resizeView(in, frame, size, {900, 700});
  EXPECT_EQ(bigger.transform.scale, in.transform.scale);
  expectNear(bigger.transform.toLayout({450, 350}), centre);

  const ViewState refitted = resizeView(fitted, frame, size, {900, 700});
  EXPECT_TRUE(refitted.fitted);
  EXPECT_EQ(refitted.transform, fitView(frame, {900, 700}).transform);

  // A view grown so far that its fit scale passes the zoom becomes fitted.
  EXPECT_TRUE(resizeView(in, frame, size, {4000, 4000}).fitted);
}

TEST_F(ViewTransformTest, CentreOnAPointRaisingTheScale) {
  const Point target{1200, 2400};
  const ViewState centred = centreView(fitted, frame, size, target);
  expectNear(centred.transform.toView(target), {300, 200});
  EXPECT_EQ(centred.transform.scale, fitted.transform.scale);

  const ViewState closer = centreView(fitted, frame, size, target, 0.3);
  EXPECT_EQ(closer.transform.scale, 0.3);
  expectNear(closer.transform.toView(target), {300, 200});
  EXPECT_EQ(centreView(fitted, frame, size, target, 99).transform.scale, maxScale(frame, size));
}

TEST_F(ViewTransformTest, NonsenseChangesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double factor : {0.0, -2.0, nan, inf}) {
    EXPECT_EQ(zoomView(fitted, frame, size, factor, {1, 1}).transform, fitted.transform) << factor;
  }
  EXPECT_EQ(panView(fitted, frame, size, nan, 0).transform, fitted.transform);
  EXPECT_EQ(centreView(fitted, frame, size, {nan, 0}).transform, fitted.transform);
  EXPECT_EQ(zoomView(fitted, frame, {0, 0}, 2, {1, 1}).transform, fitted.transform);
  const ViewState empty{};
  EXPECT_EQ(zoomView(empty, frame, size, 2, {1, 1}).transform.scale, 0);
}

}  // namespace
}  // namespace corv
