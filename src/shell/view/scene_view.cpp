/*
 * Keeps the scene shown, the view's size and the view state that maps layout to pixels. Zooms,
 * pans and fits replace that state, while hit tests and painting read it. Each change of scene
 * goes through follow(), which moves the picture callback from the old density build to the new
 * one.
 */
#include "shell/view/scene_view.h"

#include <algorithm>
#include <utility>

namespace corv {

SceneView::~SceneView() {
  // The density build is shared and may outlive this view, so its callback is taken back.
  follow(nullptr);
}

void SceneView::onPictureReady(std::function<void()> ready) {
  pictureReady_ = std::move(ready);
  // A scene shown before the callback was set gets it now.
  if (scene_) scene_->density->whenReady(pictureReady_);
}

void SceneView::follow(const std::shared_ptr<const ShownScene>& next) {
  const std::shared_ptr<DensityBuild> before = scene_ ? scene_->density : nullptr;
  const std::shared_ptr<DensityBuild> after = next ? next->density : nullptr;
  // A renamed copy shares the density build of its original, so its callback stays in place.
  if (before == after) return;
  if (before) before->whenReady({});
  if (after) after->whenReady(pictureReady_);
}

void SceneView::replace(std::shared_ptr<const ShownScene> scene) {
  // This must come before the assignment: follow() reads the old build from scene_, and scene is
  // empty once moved from.
  follow(scene);
  scene_ = std::move(scene);
}

void SceneView::show(std::shared_ptr<const ShownScene> scene, ViewSize size) {
  follow(scene);
  scene_ = std::move(scene);
  size_ = size;
  state_ = scene_ ? fitView(scene_->frame, size_) : ViewState{};
}

void SceneView::resize(ViewSize size) {
  // An unchanged size leaves the zoom and position untouched.
  if (size.width == size_.width && size.height == size_.height) return;
  if (scene_) {
    // A view that had no area yet has nothing to keep: it starts fitted.
    state_ = size_.empty() || state_.transform.scale <= 0
                 ? fitView(scene_->frame, size)
                 : resizeView(state_, scene_->frame, size_, size);
  }
  size_ = size;
}

void SceneView::zoom(double factor, Point viewPoint) {
  if (scene_) state_ = zoomView(state_, scene_->frame, size_, factor, viewPoint);
}

void SceneView::pan(double dx, double dy) {
  if (scene_) state_ = panView(state_, scene_->frame, size_, dx, dy);
}

void SceneView::fit() {
  if (scene_) state_ = fitView(scene_->frame, size_);
}

void SceneView::centreOn(std::size_t system, double atLeastScale) {
  // An index beyond the scene is ignored.
  if (!scene_ || system >= scene_->scene->size()) return;
  state_ = centreView(state_, scene_->frame, size_, scene_->scene->drawnPos(system), atLeastScale);
}

std::optional<std::size_t> SceneView::systemAt(Point at) const {
  if (!scene_ || state_.transform.scale <= 0) return std::nullopt;
  return corv::systemAt(scene_->index, state_.transform, at);
}

std::vector<std::size_t> SceneView::systemsIn(Point a, Point b) const {
  std::vector<std::size_t> inside;
  if (!scene_ || state_.transform.scale <= 0) return inside;
  const double left = std::min(a.x, b.x);
  const double right = std::max(a.x, b.x);
  const double top = std::min(a.y, b.y);
  const double bottom = std::max(a.y, b.y);
  const Scene& scene = *scene_->scene;
  // Tests each system in turn, not through the index, so the cost grows with the size of the
  // scene.
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const Point at = state_.transform.toView(scene.drawnPos(i));
    if (at.x >= left && at.x <= right && at.y >= top && at.y <= bottom) inside.push_back(i);
  }
  return inside;
}

void SceneView::paint(cairo_t* cr, const PaintLayers& layers, std::optional<std::size_t> selected,
                      const std::vector<Point>* route, const FactionAreas* factions) {
  if (!scene_) return;
  // The request holds only a raw pointer to the picture; this local keeps it alive until painting
  // ends.
  const std::shared_ptr<const DensityPyramid> picture = scene_->density->picture();
  PaintRequest request{state_.transform, size_, layers, selected, route, kViewRouteWidth};
  request.nameRanks = &scene_->nameRanks;
  request.maxTextPixels = kViewMaxTextPixels;
  request.density = picture.get();
  request.factions = factions;
  painter_.paint(cr, *scene_->scene, scene_->index, request);
}

}  // namespace corv
