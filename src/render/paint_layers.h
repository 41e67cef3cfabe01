// The layers of a painted map frame, in the order the map file stacks them. Used by
// ScenePainter, which prepares the frame and calls them in order.
//
// Each layer draws what lies in the frame's visible part of the map, clipped to the map's frame
// (what the file's picture shows). Layers that draw into pixels use the raster; those that need
// cairo (thick lines, text, the selection ring) use `cr`, on the same image. Switching between
// the two is the caller's business (cairo_surface_flush before pixels are written,
// cairo_surface_mark_dirty after).
//
// Level of detail: texts are drawn only from kMinTextPixels of font size up; a star whose halo
// is smaller than kDotRadius pixels is one dot in its colour; lines thinner than a pixel are
// hairlines whose brightness follows their width; grid lines closer than kMinGridSpacing pixels
// become an even tint of the same brightness.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "map/labels/scene_labels.h"
#include "map/map_units.h"
#include "map/scene.h"
#include "render/raster.h"
#include "render/scene_index.h"
#include "render/star_sprites.h"
#include "render/view_transform.h"

typedef struct _cairo cairo_t;

namespace corv {

inline constexpr double kMinTextPixels = 6.0;
inline constexpr double kDotRadius = 1.25;
inline constexpr double kMinGridSpacing = 3.0;
// Sprites larger than this (pixels across) are drawn as shapes instead.
inline constexpr int kMaxSpriteSide = 512;

// Font sizes of the texts in layout units, as the map file gives them. Names and jump labels
// grow with the text scale; the z label's size is written as a whole number of millimetres, 7.
inline constexpr double kNameFont = 50.0;       // times the text scale
inline constexpr double kJumpLabelFont = 40.0;  // times the text scale
inline constexpr double kZLabelFont = 7 / p2mm;
// Where texts start, from the drawn position (names) or the group position (z labels).
inline constexpr double kNameOffset = 25.0;        // times the text scale, right and up
inline constexpr Point kZLabelOffset{20.0, 30.0};  // times the text scale
// The fonts a renderer of the map file finds first for its font families on most systems.
inline constexpr const char* kNameFamily = "Times";
inline constexpr const char* kLabelFamily = "Helvetica";

// The grid and the lines as the map file draws them, in layout units: a cell's width, the margin
// around the cells, the grid's and the jump lines' stroke widths.
inline constexpr double kCellSize = 150.0;
inline constexpr double kGridMargin = 75.0;
inline constexpr double kGridWidth = 3.0;
inline constexpr double kJumpWidth = 5.0;

// A z label as the map file writes it: "+3", "0", "-2".
std::string zLabelText(std::int64_t z);

// Counts what the layers draw and calls a function every kItemsPerPoll items, so that a long
// frame (a large picture) can be stopped: what the function throws stops the frame.
class PaintPoll {
 public:
  static constexpr std::size_t kItemsPerPoll = 4096;
  explicit PaintPoll(const std::function<void()>& poll) : poll_(poll) {}
  void tick(std::size_t items = 1) {
    counted_ += items;
    if (counted_ < kItemsPerPoll) return;
    counted_ = 0;
    poll_();
  }

 private:
  const std::function<void()>& poll_;
  std::size_t counted_ = 0;
};

struct Frame {
  const Scene& scene;
  const SceneIndex& index;
  ViewTransform view;
  ViewSize size;
  LayoutRect visible;  // the part of the map's frame that the view shows
  Raster& raster;
  cairo_t* cr;
  PaintPoll* poll = nullptr;  // when set, hears every item drawn
  // The texts are drawn this many times their size in the map file (at most 1): a view that
  // caps the names' size in pixels shows more of them as it zooms in.
  double textFactor = 1.0;
};

// Tells the frame's poll, when it has one, that `items` more were drawn.
inline void pollAt(const Frame& frame, std::size_t items = 1) {
  if (frame.poll != nullptr) frame.poll->tick(items);
}

// Whether a text of `fontUnits` layout units is drawn at this view's scale.
bool legible(const Frame& frame, double fontUnits);

// The grid; it must be the first thing drawn after the black background.
void paintGrid(const Frame& frame);

// Whether every star of the scene is a dot at this view's scale; then the order in which stars
// are drawn makes no difference that shows.
bool onlyDots(const Frame& frame);

// Whether jump lines are hairlines at this view's scale.
bool onlyHairlines(const Frame& frame);

// The jump lines: when thinner than a pixel, hairlines of every line near the view, from the
// index; otherwise the lines of `jumps`, each stroked with cairo. Then their distance labels,
// when legible.
void paintJumpLines(const Frame& frame, const std::vector<std::uint32_t>& jumps);

// What the frame's texts are placed among: the systems whose names may show and the jumps whose
// labels may, which texts are drawn, the names' ranks (map/labels/scene_labels.h) and the
// selected system, whose ring keeps every other system's texts away.
struct FrameLabelRequest {
  std::span<const std::uint32_t> systems;
  std::span<const std::uint32_t> jumps;
  const std::vector<std::uint8_t>* ranks = nullptr;
  bool names = false;
  bool distances = false;
  bool zLabels = false;
  std::optional<std::size_t> selected;
};

// The names and distance labels of the frame, placed so that none covers another, a star or
// the selection ring; those with no free place are left out.
SceneLabels placeFrameLabels(const Frame& frame, const FrameLabelRequest& request);
// The distance labels placed, when legible.
void paintJumpLabels(const Frame& frame, const std::vector<PlacedText>& placed);

// The star symbols of `systems` (in drawing order). Symbols too large for a sprite are drawn
// with cairo, between flushing the raster's writes and reading them back.
void paintStars(const Frame& frame, const std::vector<std::uint32_t>& systems,
                StarSprites& sprites);

// Every star near the view as a dot, from the index, bucket by bucket; for frames where
// onlyDots holds. Yields how many stars it went through.
std::size_t paintDots(const Frame& frame, StarSprites& sprites);

void paintZLabels(const Frame& frame, const std::vector<std::uint32_t>& systems);
// The names placed, when legible.
void paintNames(const Frame& frame, const std::vector<PlacedText>& placed);
void paintSelection(const Frame& frame, std::size_t system);

}  // namespace corv
