#include "render/view_transform.h"

#include <algorithm>
#include <cmath>

#include "map/make_map.h"
#include "map/map_units.h"

namespace corv {
namespace {

constexpr double kCellSize = 150.0;
constexpr double kCellsAcrossAtMost = 8.0;
// Scales this close to the fit scale count as fitted: zooming out in steps lands there exactly.
constexpr double kFitTolerance = 1e-9;

bool usable(const ViewState& state, const MapFrame& frame, ViewSize size) {
  return !size.empty() && state.transform.scale > 0 && frame.width > 0 && frame.height > 0;
}

double fitScale(const MapFrame& frame, ViewSize size) {
  return fitView(frame, size).transform.scale;
}

Point centreOf(ViewSize size) {
  return {size.width / 2.0, size.height / 2.0};
}

// The transform of `scale` with the map point `centre` at the view's centre, the centre kept
// inside the frame.
ViewTransform centredAt(Point centre, double scale, const MapFrame& frame, ViewSize size) {
  const Point inside{std::clamp(centre.x, 0.0, frame.width),
                     std::clamp(centre.y, 0.0, frame.height)};
  const Point middle = centreOf(size);
  return {scale, {middle.x - inside.x * scale, middle.y - inside.y * scale}};
}

// `scale` within the limits, or the fitted view when it reaches the fit scale.
ViewState limited(Point centre, double scale, const MapFrame& frame, ViewSize size) {
  const double fit = fitScale(frame, size);
  if (scale <= fit * (1 + kFitTolerance)) return fitView(frame, size);
  return {centredAt(centre, std::min(scale, maxScale(frame, size)), frame, size), false};
}

}  // namespace

MapFrame mapFrameOf(const Scene& scene) {
  const MapPictureSize size = mapPictureSize(scene);
  return {size.width, size.height, size.viewBoxWidth / p2mm, size.viewBoxHeight / p2mm};
}

LayoutRect visibleRect(const ViewTransform& t, ViewSize size) {
  if (t.scale <= 0) return {};
  const Point topLeft = t.toLayout({0, 0});
  const Point bottomRight =
      t.toLayout({static_cast<double>(size.width), static_cast<double>(size.height)});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// librsvg scales the picture to the view's size and then fits the viewBox into the picture,
// centred; the two steps make one scale and one centring of the drawn area.
ViewState fitView(const MapFrame& frame, ViewSize size) {
  if (size.empty() || frame.pictureWidth <= 0 || frame.pictureHeight <= 0 || frame.width <= 0 ||
      frame.height <= 0) {
    return {};
  }
  const double picture =
      std::min(size.width / frame.pictureWidth, size.height / frame.pictureHeight);
  const double scale = std::min(frame.pictureWidth * picture / frame.width,
                                frame.pictureHeight * picture / frame.height);
  return {
      {scale, {(size.width - frame.width * scale) / 2, (size.height - frame.height * scale) / 2}},
      true};
}

double maxScale(const MapFrame& frame, ViewSize size) {
  return std::max(fitScale(frame, size), size.width / (kCellsAcrossAtMost * kCellSize));
}

ViewState zoomView(const ViewState& state, const MapFrame& frame, ViewSize size, double factor,
                   Point viewPoint) {
  if (!usable(state, frame, size) || !std::isfinite(factor) || factor <= 0) return state;
  const ViewTransform& t = state.transform;
  const double scale = std::clamp(t.scale * factor, fitScale(frame, size), maxScale(frame, size));
  const Point anchor = t.toLayout(viewPoint);
  // The anchor stays where it is: origin' = viewPoint - anchor x scale.
  const ViewTransform zoomed{scale,
                             {viewPoint.x - anchor.x * scale, viewPoint.y - anchor.y * scale}};
  return limited(zoomed.toLayout(centreOf(size)), scale, frame, size);
}

ViewState panView(const ViewState& state, const MapFrame& frame, ViewSize size, double dx,
                  double dy) {
  if (!usable(state, frame, size) || !std::isfinite(dx) || !std::isfinite(dy)) return state;
  const ViewTransform& t = state.transform;
  const ViewTransform moved{t.scale, {t.origin.x + dx, t.origin.y + dy}};
  return {centredAt(moved.toLayout(centreOf(size)), t.scale, frame, size), false};
}

ViewState resizeView(const ViewState& state, const MapFrame& frame, ViewSize from, ViewSize to) {
  if (state.fitted || !usable(state, frame, from) || to.empty()) return fitView(frame, to);
  return limited(state.transform.toLayout(centreOf(from)), state.transform.scale, frame, to);
}

ViewState centreView(const ViewState& state, const MapFrame& frame, ViewSize size, Point layout,
                     double atLeastScale) {
  if (!usable(state, frame, size) || !std::isfinite(layout.x) || !std::isfinite(layout.y)) {
    return state;
  }
  const double scale = std::isfinite(atLeastScale) ? std::max(state.transform.scale, atLeastScale)
                                                   : state.transform.scale;
  const double capped = std::min(scale, maxScale(frame, size));
  if (capped <= fitScale(frame, size) * (1 + kFitTolerance)) {
    // At the fit scale the view still moves, so that the point comes to the centre.
    return {centredAt(layout, fitScale(frame, size), frame, size), false};
  }
  return {centredAt(layout, capped, frame, size), false};
}

}  // namespace corv
