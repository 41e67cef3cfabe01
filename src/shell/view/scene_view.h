// What the map view shows of a run's scene: which part, at which zoom, in a view of which size.
//
// It starts fitted to the view (as the map file would be shown scaled to it) and follows the
// user's zooms, pans and fits within the limits of view_transform.h. When the view's size
// changes it keeps the map point at the centre and the zoom, or stays fitted when it was.
// Nothing here needs a display: the window turns its events into these calls and paints with
// paint(). A large map is painted from its density picture once that is made, closer views and
// smaller maps star by star.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "render/scene_painter.h"
#include "shell/view/shown_scene.h"

typedef struct _cairo cairo_t;

namespace corv {

// The narrowest the view draws a route's line, in pixels, so that it shows when zoomed out.
inline constexpr double kViewRouteWidth = 3.0;
// The tallest the view draws names, in pixels: zoomed in past it, names keep their size and
// those that found no room among their neighbours show.
inline constexpr double kViewMaxTextPixels = 18.0;

class SceneView {
 public:
  SceneView() = default;
  ~SceneView();
  SceneView(const SceneView&) = delete;
  SceneView& operator=(const SceneView&) = delete;

  // `ready` is called, on any thread, when the density picture of the scene shown becomes ready,
  // so that the view is painted again; not after this view is gone or shows another build's scene.
  void onPictureReady(std::function<void()> ready);

  // Shows `scene` fitted to a view of `size`; a null scene shows nothing.
  void show(std::shared_ptr<const ShownScene> scene, ViewSize size);
  // Shows `scene` in place of the one shown (a renamed copy of it, or its sector laid out again
  // after an edit), keeping the part shown and the zoom.
  void replace(std::shared_ptr<const ShownScene> scene);
  bool empty() const { return scene_ == nullptr; }
  const std::shared_ptr<const ShownScene>& scene() const { return scene_; }

  // The view's area is now `size`.
  void resize(ViewSize size);
  ViewSize size() const { return size_; }

  void zoom(double factor, Point viewPoint);
  void pan(double dx, double dy);
  void fit();
  // Puts the system `system`'s drawn position at the view's centre, zoomed in to at least
  // `atLeastScale`.
  void centreOn(std::size_t system, double atLeastScale = 0.0);

  const ViewState& state() const { return state_; }

  // The system drawn under the view point `at`, if any.
  std::optional<std::size_t> systemAt(Point at) const;
  // The systems drawn inside the view rectangle with corners `a` and `b` (either two opposite
  // corners), edges included, in the scene's order.
  std::vector<std::size_t> systemsIn(Point a, Point b) const;

  // Paints the view into (0, 0, size()) of `cr`, with the route through `route` (layout units)
  // when given, its line at least kViewRouteWidth pixels wide, and the factions' areas when
  // given. Throws as ScenePainter::paint.
  void paint(cairo_t* cr, const PaintLayers& layers, std::optional<std::size_t> selected,
             const std::vector<Point>* route = nullptr, const FactionAreas* factions = nullptr);

 private:
  // Follows the density build of `next` instead of the one shown.
  void follow(const std::shared_ptr<const ShownScene>& next);

  std::function<void()> pictureReady_;
  std::shared_ptr<const ShownScene> scene_;
  ViewState state_;
  ViewSize size_;
  ScenePainter painter_;
};

}  // namespace corv
