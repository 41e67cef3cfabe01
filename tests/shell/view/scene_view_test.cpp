/*
 * Checks zooming, panning, fitting and centring of the map view by its transform, without a
 * window. The fixture shows one generated map at 800 x 600; the tests move the view and then
 * convert points between layout and view to see where they land.
 */
#include "shell/view/scene_view.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

#include "kept_scene.h"

namespace corv {
namespace {

// One seeded default map, kept as the window keeps it.
std::shared_ptr<const ShownScene> defaultScene() {
  // Generated on the first call and shared by the tests after it, which is possible because the
  // map is const.
  static const std::shared_ptr<const ShownScene> shown = testing::keptDefaultScene(3);
  return shown;
}

// Moved points go through floating-point arithmetic, so they are compared with a tolerance.
void expectNear(Point a, Point b, double tolerance = 1e-6) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

class SceneViewTest : public ::testing::Test {
 protected:
  SceneViewTest() { view_.show(defaultScene(), size_); }

  const ViewTransform& transform() const { return view_.state().transform; }

  ViewSize size_{800, 600};
  SceneView view_;
};

TEST_F(SceneViewTest, StartsFittedAndFitsAgainAfterZoomAndPan) {
  const ViewState fitted = fitView(defaultScene()->frame, size_);
  EXPECT_TRUE(view_.state().fitted);
  EXPECT_EQ(transform(), fitted.transform);
  view_.zoom(2, {100, 100});
  view_.pan(40, -30);
  EXPECT_FALSE(view_.state().fitted);
  view_.fit();
  EXPECT_TRUE(view_.state().fitted);
  EXPECT_EQ(transform(), fitted.transform);
}

TEST_F(SceneViewTest, ZoomKeepsThePointUnderTheCursorAndPanMovesByTheDistance) {
  const Point cursor{250, 180};
  // Taken before the zoom: the same layout point must still be at the cursor afterwards, whatever
  // the new scale.
  const Point under = transform().toLayout(cursor);
  view_.zoom(1.5, cursor);
  EXPECT_GT(transform().scale, fitView(defaultScene()->frame, size_).transform.scale);
  expectNear(transform().toView(under), cursor);
  view_.pan(25, -15);
  expectNear(transform().toView(under), {cursor.x + 25, cursor.y - 15});
}

TEST_F(SceneViewTest, ResizeKeepsTheCentreAndZoomOrTheFit) {
  // Still fitted, so the new size gives a new fit. The zoom ends that, and from then on a resize
  // keeps the scale and the layout point at the middle, which goes from (200, 150) to (300, 250).
  view_.resize({400, 300});
  EXPECT_EQ(transform(), fitView(defaultScene()->frame, {400, 300}).transform);
  view_.zoom(3, {200, 150});
  const double scale = transform().scale;
  const Point centre = transform().toLayout({200, 150});
  view_.resize({600, 500});
  EXPECT_DOUBLE_EQ(transform().scale, scale);
  expectNear(transform().toView(centre), {300, 250});
}

TEST_F(SceneViewTest, CentreOnPutsTheSystemUnderTheViewsCentreWhereAClickFindsIt) {
  const Scene& scene = *defaultScene()->scene;
  const std::size_t system = scene.size() / 2;
  view_.centreOn(system, maxScale(defaultScene()->frame, size_) / 4);
  expectNear(transform().toView(scene.drawnPos(system)), {400, 300}, 1e-6);
  // (400, 300) is the middle of the view, so a click there must find the system just centred.
  EXPECT_EQ(view_.systemAt({400, 300}), system);
  // One past the last system.
  view_.centreOn(scene.size());  // not a system: nothing changes
  expectNear(transform().toView(scene.drawnPos(system)), {400, 300}, 1e-6);
}

// With a null scene every call must be accepted and change nothing, a size of zero and painting
// included.
TEST(SceneViewWithoutScene, DoesNothingHarmful) {
  SceneView view;
  view.show(nullptr, {300, 200});
  view.zoom(2, {10, 10});
  view.pan(5, 5);
  view.fit();
  view.centreOn(0);
  view.resize({0, 0});
  EXPECT_TRUE(view.empty());
  EXPECT_FALSE(view.systemAt({10, 10}));
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
  cairo_t* cr = cairo_create(image);
  view.paint(cr, {}, std::nullopt);
  cairo_destroy(cr);
  cairo_surface_destroy(image);
}

}  // namespace
}  // namespace corv
