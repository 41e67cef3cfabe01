// The grid and the jump lines of a frame.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "render/paint_layers.h"

namespace corv {
namespace {

constexpr Rgb kGridColour{100, 100, 100};
constexpr Rgb kJumpColour{255, 255, 255};

// The lines i = first..last (of 0..count) that lie within [from, to], layout units.
std::pair<std::int64_t, std::int64_t> linesWithin(double from, double to, std::int64_t count) {
  const double first = std::ceil((from - kGridMargin - kGridWidth) / kCellSize);
  const double last = std::floor((to - kGridMargin + kGridWidth) / kCellSize);
  return {static_cast<std::int64_t>(std::max(first, 0.0)),
          static_cast<std::int64_t>(std::min(last, static_cast<double>(count)))};
}

// Cuts the segment a-b to `box` (Liang-Barsky); false when nothing of it lies inside. Keeps the
// coordinates that reach cairo within the range of its fixed-point numbers.
bool cutTo(const LayoutRect& box, Point& a, Point& b) {
  double t0 = 0;
  double t1 = 1;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const std::pair<double, double> edges[] = {
      {-dx, a.x - box.left}, {dx, box.right - a.x}, {-dy, a.y - box.top}, {dy, box.bottom - a.y}};
  for (const auto& [p, q] : edges) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return false;
  const Point start = a;
  a = {start.x + t0 * dx, start.y + t0 * dy};
  b = {start.x + t1 * dx, start.y + t1 * dy};
  return true;
}

}  // namespace

void paintGrid(const Frame& frame) {
  const ViewTransform& view = frame.view;
  const Scene& scene = frame.scene;
  const double xMax = static_cast<double>(scene.maxX) * kCellSize + kGridMargin;
  const double yMax = static_cast<double>(scene.maxY) * kCellSize + kGridMargin;
  const Point gridStart = view.toView({kGridMargin, kGridMargin});
  const Point gridEnd = view.toView({xMax, yMax});
  const double half = kGridWidth / 2 * view.scale;
  if (kCellSize * view.scale < kMinGridSpacing) {
    // Lines this close blend into an even tint: each family covers kGridWidth of every cell.
    // Nothing but black lies under the grid, so the tint replaces it.
    const double share = kGridWidth / kCellSize;
    const double tint = 1 - (1 - share) * (1 - share);
    const auto channel = static_cast<std::uint8_t>(std::lround(kGridColour.r * tint));
    const auto at = [](double value) {
      return static_cast<int>(std::clamp(std::round(value), -1.0, 1e9));
    };
    frame.raster.fill({channel, channel, channel}, {at(gridStart.x - half), at(gridStart.y - half),
                                                    at(gridEnd.x + half), at(gridEnd.y + half)});
    return;
  }
  const LayoutRect& visible = frame.visible;
  const auto [column0, column1] = linesWithin(visible.left, visible.right, scene.maxX);
  for (std::int64_t i = column0; i <= column1; ++i) {
    const double x = view.toView({static_cast<double>(i) * kCellSize + kGridMargin, 0}).x;
    frame.raster.fillRect(x - half, gridStart.y, x + half, gridEnd.y, kGridColour, 1.0);
  }
  const auto [row0, row1] = linesWithin(visible.top, visible.bottom, scene.maxY);
  for (std::int64_t i = row0; i <= row1; ++i) {
    const double y = view.toView({0, static_cast<double>(i) * kCellSize + kGridMargin}).y;
    frame.raster.fillRect(gridStart.x, y - half, gridEnd.x, y + half, kGridColour, 1.0);
  }
}

bool onlyHairlines(const Frame& frame) {
  return kJumpWidth * frame.view.scale < 1.0;
}

void paintJumpLines(const Frame& frame, const std::vector<std::uint32_t>& jumps) {
  const double width = kJumpWidth * frame.view.scale;
  const std::vector<SceneJump>& all = frame.scene.jumps();
  if (onlyHairlines(frame)) {
    std::vector<std::span<const IndexedLine>> runs;
    frame.index.linesNear(frame.visible, runs);
    const ViewTransform& v = frame.view;
    for (const auto& run : runs) {
      pollAt(frame, run.size());
      for (const IndexedLine& line : run) {
        frame.raster.hairline(line.x1 * v.scale + v.origin.x, line.y1 * v.scale + v.origin.y,
                              line.x2 * v.scale + v.origin.x, line.y2 * v.scale + v.origin.y,
                              kJumpColour, width);
      }
    }
    return;
  }
  // One stroke per line, as the map file has them: where lines cross, their edges add up.
  cairo_t* cr = frame.cr;
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_source_rgb(cr, 1, 1, 1);
  const LayoutRect box{-width, -width, frame.size.width + width, frame.size.height + width};
  for (std::uint32_t j : jumps) {
    pollAt(frame);
    Point a = frame.view.toView(frame.scene.drawnPos(all[j].from));
    Point b = frame.view.toView(frame.scene.drawnPos(all[j].to));
    if (!cutTo(box, a, b)) continue;
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
  }
}

}  // namespace corv
