// Where a map lies in a view: fitting, zooming about a point, panning, following a resize.
//
// A ViewTransform maps layout units (see map/scene.h) to view pixels: view = layout x scale +
// origin. A ViewState adds whether the view is fitted, which a resize keeps.
//
// Limits: the scale never goes below the fit scale (the whole map in the view) nor above the
// scale at which about 8 cells span the view's width (or the fit scale, when that is larger).
// The point of the map at the view's centre never leaves the map's frame, so the map can never
// be panned out of sight. Every function takes the view's size as its area is now, never from
// an earlier state; a view without area, a zoom factor that is not a positive finite number and
// a state with no scale leave the state unchanged (or give the empty fit).
#pragma once

#include "map/scene.h"
#include "stars/star_system.h"

namespace corv {

// The map as the map file frames it: the picture's size in pixels at scale 1 (the svg
// element's width and height) and the drawn area in layout units (its viewBox).
struct MapFrame {
  double pictureWidth = 0.0;
  double pictureHeight = 0.0;
  double width = 0.0;   // layout units
  double height = 0.0;  // layout units
};

// The frame of the scene's map. Throws as mapPictureSize does for a size without a canvas.
MapFrame mapFrameOf(const Scene& scene);

struct ViewSize {
  int width = 0;
  int height = 0;
  bool empty() const { return width < 1 || height < 1; }
};

struct ViewTransform {
  double scale = 0.0;  // view pixels per layout unit
  Point origin;        // where the layout origin lies in the view, pixels

  Point toView(Point layout) const {
    return {layout.x * scale + origin.x, layout.y * scale + origin.y};
  }
  Point toLayout(Point view) const {
    return {(view.x - origin.x) / scale, (view.y - origin.y) / scale};
  }
  friend bool operator==(const ViewTransform&, const ViewTransform&) = default;
};

struct ViewState {
  ViewTransform transform;
  bool fitted = true;
};

// A layout-unit rectangle.
struct LayoutRect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// The area of the map that the view shows.
LayoutRect visibleRect(const ViewTransform& t, ViewSize size);

// The fitted view: the picture scaled as large as the view holds, the drawn area centred. It
// places the map exactly where librsvg paints the map file scaled to the same size. Scale 0 for
// an empty view or frame.
ViewState fitView(const MapFrame& frame, ViewSize size);

// The largest scale: about 8 cells across the view's width, never below the fit scale.
double maxScale(const MapFrame& frame, ViewSize size);

// Zooms by `factor` about `viewPoint` (view pixels), which keeps its map point unless a limit
// cuts in. Reaching the fit scale gives the fitted view.
ViewState zoomView(const ViewState& state, const MapFrame& frame, ViewSize size, double factor,
                   Point viewPoint);

// Moves the map by (dx, dy) view pixels.
ViewState panView(const ViewState& state, const MapFrame& frame, ViewSize size, double dx,
                  double dy);

// The view after its size changed from `from` to `to`: still fitted when it was, otherwise the
// same map point at the centre and the same scale, as far as the limits of the new size allow.
ViewState resizeView(const ViewState& state, const MapFrame& frame, ViewSize from, ViewSize to);

// Puts the map point `layout` at the view's centre (as far as the limits allow), with the scale
// raised to at least `atLeastScale`.
ViewState centreView(const ViewState& state, const MapFrame& frame, ViewSize size, Point layout,
                     double atLeastScale = 0.0);

}  // namespace corv
