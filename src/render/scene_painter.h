// Paints a map scene into a view, as the map file would look there, at any zoom.
//
// A frame is, bottom to top: black, the grid, the factions' territories and borders
// (render/factions/territory_paint.h), the jump lines with their distance labels, the route when
// one is given (render/route_paint.h), the star symbols, the z labels, the names, the selection
// ring, and the factions' legend in the view's bottom left corner. At the fitted view it matches
// librsvg's painting of the map file scaled to the same size (but for the file's legend, which
// stands on a wider page); at other scales the same shapes are drawn larger or smaller, with the
// level of detail of paint_layers.h (texts only when legible, dots for stars too small to show
// their discs). Names and distance labels are placed so that none covers another, a star, a z
// label or the selection ring (map/labels/scene_labels.h): unlike the map file, a crowded frame
// leaves some out, and where texts crowd they stand elsewhere than the file puts them.
//
// A frame touches only what the view shows: the scene index finds the visible systems and
// jumps. Star images are rendered once per (type, size) and reused while the zoom stays.
//
// A view that shows more stars than pixels (render/density/density_pyramid.h) is drawn from
// the scene's density picture when the request brings one: the grid, then the stars' light over
// the faint web of the jump lines in place of lines and dots one by one, then what is drawn
// above the stars as ever. Without a picture, or closer in, every star is drawn.
//
// A ScenePainter keeps those images and a spare image between frames; use one per thread. The
// scene and its index are only read and may be shared between threads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "factions/faction_areas.h"
#include "map/labels/scene_labels.h"
#include "map/scene.h"
#include "render/density/density_pyramid.h"
#include "render/factions/territory_paint.h"
#include "render/picture_image.h"
#include "render/scene_index.h"
#include "render/star_sprites.h"
#include "render/view_transform.h"

typedef struct _cairo cairo_t;

namespace corv {

// The view's layer switches; the map file always holds every layer.
struct PaintLayers {
  bool grid = true;
  bool jumps = true;
  bool distances = true;  // the jump lines' distance labels
  bool names = true;
  bool zLabels = true;   // drawn only when the scene was made with printZ
  bool factions = true;  // the factions' territories, borders and legend, when there are any
};

struct PaintRequest {
  ViewTransform view;
  ViewSize size;
  PaintLayers layers;
  std::optional<std::size_t> selected;  // ignored when not a system of the scene
  // A route to draw, through these points in layout units; none when null.
  const std::vector<Point>* route = nullptr;
  // The route's line is at least this many pixels wide (render/route_paint.h): 0 draws it as the
  // map file does, a view's minimum keeps it in sight when zoomed out.
  double routeMinWidth = 0.0;
  // The factions' territories and legend to draw when layers.factions is on; none when null or
  // empty.
  const FactionAreas* factions = nullptr;
  // When set, called every few thousand items a layer draws, so that a long frame (a large
  // picture) can be stopped: what it throws ends the painting, leaving the image unfinished.
  std::function<void()> poll{};
  // The rank of each system's name (map/labels/scene_labels.h nameRanks), which decides whose
  // name shows where names crowd; when null, ranked by the scene alone (no name is marked).
  const std::vector<std::uint8_t>* nameRanks = nullptr;
  // When above 0, names are drawn at most this many pixels tall, and distance labels in the same
  // proportion, so that names crowded at one zoom find room as the view zooms in; 0 draws them
  // at the map file's size at every zoom (the PNG, which matches the file).
  double maxTextPixels = 0.0;
  // The scene's density picture, when there is one yet; it must have been made from this scene
  // or from one with the same stars and jumps.
  const DensityPyramid* density = nullptr;
};

// What the last frame drew, for tests and measurements.
struct FrameStats {
  std::size_t systems = 0;  // systems near the view whose symbols were drawn one by one
  std::size_t dots = 0;     // stars near the view drawn as dots, in a frame of dots only
  std::size_t jumps = 0;    // jumps near the view stroked or labelled one by one
  std::size_t sprites = 0;  // star images in the cache after the frame
  bool texts = false;       // whether any text layer was legible
  // The names and distance labels placed, where legible (in layout units).
  SceneLabels placed;
  bool density = false;  // whether the stars and lines came from the density picture
};

class ScenePainter {
 public:
  // Paints the rectangle (0, 0, size) of `cr`'s user space, replacing what was there. When `cr`
  // draws straight onto an image surface (RGB24 or ARGB32) without a transformation, the frame
  // is painted into its pixels; otherwise into a spare image first, which is then painted onto
  // `cr`. Nothing is painted for an empty size, a view without scale or a scene without a map
  // size (maxX or maxY below 1).
  // Throws Error(kTooLarge) when an image for the frame cannot be made.
  void paint(cairo_t* cr, const Scene& scene, const SceneIndex& index, const PaintRequest& request);

  const FrameStats& lastFrame() const { return stats_; }

 private:
  void paintImage(cairo_surface_t* image, const Scene& scene, const SceneIndex& index,
                  const PaintRequest& request);

  StarSprites sprites_;
  TerritoryPainter territories_;
  SurfacePtr spare_;
  std::vector<std::uint32_t> systems_;
  std::vector<std::uint32_t> jumps_;
  std::vector<std::uint32_t> named_;  // the systems whose texts may reach into the frame
  FrameStats stats_;
};

}  // namespace corv
