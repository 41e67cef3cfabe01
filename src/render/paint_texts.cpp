// The texts of a frame (jump labels, z labels, names) and the selection ring.
#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "map/connections.h"
#include "map/xml_text.h"
#include "render/paint_layers.h"

namespace corv {
namespace {

class TextPen {
 public:
  TextPen(const Frame& frame, const char* family, double fontUnits)
      : frame_(frame), size_(fontUnits * frame.view.scale) {
    cairo_select_font_face(frame.cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(frame.cr, size_);
    cairo_set_source_rgb(frame.cr, 1, 1, 1);
  }

  // Writes `text` with its baseline starting at the layout point `at`; texts that cannot reach
  // the view are skipped before cairo sees them.
  void write(Point at, std::string_view text) {
    const Point p = frame_.view.toView(at);
    const double reach = size_ * static_cast<double>(text.size());
    if (p.x > frame_.size.width || p.x + reach < 0 || p.y < 0 || p.y - size_ > frame_.size.height) {
      return;
    }
    cairo_move_to(frame_.cr, p.x, p.y);
    cairo_show_text(frame_.cr, displayText(text).c_str());
  }

 private:
  const Frame& frame_;
  double size_;
};

}  // namespace

std::string zLabelText(std::int64_t z) {
  return fmt::format("{}{}", z > 0 ? "+" : "", z);
}

bool legible(const Frame& frame, double fontUnits) {
  return fontUnits * frame.view.scale >= kMinTextPixels;
}

void paintJumpLabels(const Frame& frame, const std::vector<std::uint32_t>& jumps) {
  const Scene& scene = frame.scene;
  if (!legible(frame, kJumpLabelFont * scene.scale)) return;
  TextPen pen(frame, kLabelFamily, kJumpLabelFont * scene.scale);
  for (std::uint32_t j : jumps) {
    pollAt(frame);
    const SceneJump& jump = scene.jumps()[j];
    const Connection line{scene.drawnPos(jump.from), scene.drawnPos(jump.to), jump.distance};
    pen.write(labelPosition(line), std::to_string(jump.distance));
  }
}

void paintZLabels(const Frame& frame, const std::vector<std::uint32_t>& systems) {
  const Scene& scene = frame.scene;
  if (!legible(frame, kZLabelFont)) return;
  TextPen pen(frame, kLabelFamily, kZLabelFont);
  for (std::uint32_t i : systems) {
    pollAt(frame);
    const Point group = scene.groupPos(i);
    const std::int64_t z = scene.cell(i).z;
    pen.write({group.x + kZLabelOffset.x * scene.scale, group.y + kZLabelOffset.y * scene.scale},
              zLabelText(z));
  }
}

void paintNames(const Frame& frame, const std::vector<std::uint32_t>& systems) {
  const Scene& scene = frame.scene;
  if (!legible(frame, kNameFont * scene.scale)) return;
  TextPen pen(frame, kNameFamily, kNameFont * scene.scale);
  const double offset = kNameOffset * scene.scale;
  for (std::uint32_t i : systems) {
    pollAt(frame);
    const Point drawn = scene.drawnPos(i);
    pen.write({drawn.x + offset, drawn.y - offset}, scene.name(i));
  }
}

void paintSelection(const Frame& frame, std::size_t system) {
  constexpr double kGap = 3.0;
  constexpr double kMinRadius = 6.0;
  constexpr double kWidth = 2.0;
  const Point centre = frame.view.toView(frame.scene.groupPos(system));
  const double radius =
      std::max(kMinRadius, symbolRadius(frame.scene, system) * frame.view.scale + kGap);
  cairo_t* cr = frame.cr;
  cairo_new_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  cairo_set_line_width(cr, kWidth + 2);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, kWidth);
  cairo_set_source_rgb(cr, 0.0, 0.85, 1.0);
  cairo_stroke(cr);
}

}  // namespace corv
