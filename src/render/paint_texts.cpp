// The texts of a frame (jump labels, z labels, names) and the selection ring.
#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "map/xml_text.h"
#include "render/paint_layers.h"

namespace corv {
namespace {

class TextPen {
 public:
  // Sets the font, size and colour on the shared cairo context and does not restore them, so
  // nothing else may change them between this and the last write(). The size is in pixels.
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
    // Allows one font size for each byte, a generous width: 5 bytes at 12 pixels reach 60, so a
    // text starting at -61 is skipped and one at -60 is written.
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

// Only positive numbers need a sign added: 5 gives "+5", 0 gives "0", and -3 brings its own.
std::string zLabelText(std::int64_t z) {
  return fmt::format("{}{}", z > 0 ? "+" : "", z);
}

// Callers pass the size without frame.textFactor, so that factor changes how large texts are drawn
// but not whether they are.
bool legible(const Frame& frame, double fontUnits) {
  return fontUnits * frame.view.scale >= kMinTextPixels;
}

namespace {

// The selection ring's radius in pixels: just outside the system's symbol, never tiny.
double selectionRadius(const Frame& frame, std::size_t system) {
  constexpr double kGap = 3.0;
  constexpr double kMinRadius = 6.0;
  // The gap is added after scaling, so it stays 3 pixels at any zoom: a symbol radius of 4 gives
  // 11 at scale 2, but 5 at scale 0.5, which is raised to 6.
  return std::max(kMinRadius, symbolRadius(frame.scene, system) * frame.view.scale + kGap);
}

}  // namespace

SceneLabels placeFrameLabels(const Frame& frame, const FrameLabelRequest& request) {
  const Scene& scene = frame.scene;
  std::vector<LabelObstacle> ring;
  // A selection beyond the scene's systems counts as none, and no ring is kept clear.
  if (request.selected && *request.selected < scene.size()) {
    // The ring and its black edge, in layout units. Its own system's name crosses it, as it
    // crosses the system's halo; every other text keeps off.
    const auto selected = static_cast<std::uint32_t>(*request.selected);
    // The 2 is half the width of the black stroke in paintSelection(). A ring of 11 pixels at
    // scale 2 thus keeps (11 + 2) / 2 = 6.5 layout units clear on each side.
    const double r = (selectionRadius(frame, selected) + 2) / frame.view.scale;
    const Point centre = scene.groupPos(selected);
    ring.push_back({{centre.x - r, centre.y - r, centre.x + r, centre.y + r}, selected});
  }
  const LabelBox area{frame.visible.left, frame.visible.top, frame.visible.right,
                      frame.visible.bottom};
  // A font size of 0 marks a kind of text that was not requested. The other sizes must equal those
  // the paint functions below give to TextPen, or the texts would not fit the places found for
  // them.
  return placeSceneLabels(
      {.scene = scene,
       .systems = request.systems,
       .jumps = request.jumps,
       .ranks = request.ranks,
       .nameFont = request.names ? kNameFont * scene.scale * frame.textFactor : 0.0,
       .jumpFont = request.distances ? kJumpLabelFont * scene.scale * frame.textFactor : 0.0,
       .area = area,
       .withinArea = false,
       .zLabelFont = request.zLabels ? kZLabelFont * frame.textFactor : 0.0,
       .obstacles = ring});
}

void paintJumpLabels(const Frame& frame, const std::vector<PlacedText>& placed) {
  const Scene& scene = frame.scene;
  if (!legible(frame, kJumpLabelFont * scene.scale)) return;
  TextPen pen(frame, kLabelFamily, kJumpLabelFont * scene.scale * frame.textFactor);
  for (const PlacedText& label : placed) {
    pollAt(frame);
    // Here `item` is an index into the scene's jumps; in paintNames() it is a system's.
    pen.write(label.at, std::to_string(scene.jumps()[label.item].distance));
  }
}

// Places its labels itself, at a fixed offset from each system. The offset grows with the scene's
// scale, the font does not.
void paintZLabels(const Frame& frame, const std::vector<std::uint32_t>& systems) {
  const Scene& scene = frame.scene;
  if (!legible(frame, kZLabelFont)) return;
  TextPen pen(frame, kLabelFamily, kZLabelFont * frame.textFactor);
  for (std::uint32_t i : systems) {
    pollAt(frame);
    const Point group = scene.groupPos(i);
    const std::int64_t z = scene.cell(i).z;
    pen.write({group.x + kZLabelOffset.x * scene.scale, group.y + kZLabelOffset.y * scene.scale},
              zLabelText(z));
  }
}

void paintNames(const Frame& frame, const std::vector<PlacedText>& placed) {
  const Scene& scene = frame.scene;
  if (!legible(frame, kNameFont * scene.scale)) return;
  TextPen pen(frame, kNameFamily, kNameFont * scene.scale * frame.textFactor);
  for (const PlacedText& name : placed) {
    pollAt(frame);
    pen.write(name.at, scene.name(name.item));
  }
}

// Does not check `system`, which must be one of the scene's.
void paintSelection(const Frame& frame, std::size_t system) {
  constexpr double kWidth = 2.0;
  const Point centre = frame.view.toView(frame.scene.groupPos(system));
  const double radius = selectionRadius(frame, system);
  cairo_t* cr = frame.cr;
  // Drops any current point, such as the one left by cairo_show_text; cairo_arc would otherwise
  // join it to the ring with a line.
  cairo_new_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  cairo_set_line_width(cr, kWidth + 2);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Keeps the path for the second stroke. The black one is 4 pixels wide and the coloured one 2,
  // which leaves a black edge of 1 pixel on either side.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, kWidth);
  cairo_set_source_rgb(cr, 0.0, 0.85, 1.0);
  cairo_stroke(cr);
}

}  // namespace corv
