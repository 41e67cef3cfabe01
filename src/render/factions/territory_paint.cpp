/*
 * Paints faction territories into raster pixels, and a legend through cairo. For a frame, pixel
 * columns and rows are first mapped to cells, then the owners are spread into one line for each
 * run of pixel rows in the same cell row, and at last each pixel is compared with its neighbours a
 * border's width away to choose between tint and full colour. The maps and lines reach past the
 * clip by that width on every side, so the comparison needs no bounds checks. The buffers are
 * refilled by each call, and their sizes and offsets belong together.
 */
#include "render/factions/territory_paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "map/factions/faction_layer.h"
#include "map/xml_text.h"
#include "render/paint_layers.h"

namespace corv {
namespace {

// Indexes within the box start at 0, so this cannot be mistaken for one.
constexpr std::int64_t kOutside = -1;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The cell index along one axis (0 for the box's first cell) of each pixel from `first` on, or
// kOutside beyond the box's `cells`: the cell under the pixel's centre.
void cellsAlong(std::vector<std::int64_t>& out, int first, int count, double origin, double scale,
                std::int64_t boxStart, std::int64_t cells) {
  out.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Undoes the view for the pixel's centre. With origin 0 and scale 0.1, pixel 30 is at layout
    // 305, which the next step puts in cell 2, spanning 225 to 375.
    const double layout = (first + i + 0.5 - origin) / scale;
    // Cell c spans 150 (c - 1) + 75 to 150 c + 75 layout units.
    const double cell = std::floor((layout - kGridMargin) / kCellSize) + 1.0;
    // Kept as a double until the range is checked: far from the map or at a tiny scale the value
    // may not fit an integer, and casting it then would be undefined.
    const double index = cell - static_cast<double>(boxStart);
    out[static_cast<std::size_t>(i)] = index >= 0 && index < static_cast<double>(cells)
                                           ? static_cast<std::int64_t>(index)
                                           : kOutside;
  }
}

}  // namespace

std::optional<Rgb> factionRgb(std::string_view colour) {
  if (colour.size() != 7 || colour[0] != '#') return std::nullopt;
  int value[6];
  for (int i = 0; i < 6; ++i) {
    // The + 1 skips the '#'. Digits of either case are taken, so \"#FF8000\" and \"#ff8000\" both
    // give 255, 128, 0.
    value[i] = hexDigit(colour[static_cast<std::size_t>(i) + 1]);
    if (value[i] < 0) return std::nullopt;
  }
  return Rgb{static_cast<std::uint8_t>(value[0] * 16 + value[1]),
             static_cast<std::uint8_t>(value[2] * 16 + value[3]),
             static_cast<std::uint8_t>(value[4] * 16 + value[5])};
}

void TerritoryPainter::paint(Raster& raster, const ViewTransform& view, const FactionAreas& areas,
                             const std::function<void()>* poll) {
  // Written as a negation so that a NaN scale is turned away too; the scale is a divisor further
  // on.
  if (areas.empty() || !areas.territory || !(view.scale > 0)) return;
  const Territory& territory = *areas.territory;
  const CellBox& box = territory.box();
  const PixelRect clip = raster.clip();
  if (clip.left >= clip.right || clip.top >= clip.bottom || box.width < 1 || box.height < 1) return;
  // What goes over a pixel, by owner * 2 + (1 on a border); neutral pixels, and any owner
  // without a faction, get nothing.
  std::vector<std::uint32_t> over(2 * (std::size_t{kMaxFactions} + 1), 0);
  // Faction i has owner id i + 1, so the first one fills entries 2 (tint) and 3 (border). Entries
  // left at 0 are fully transparent and change nothing when composited.
  for (std::size_t i = 0; i < std::min(areas.factions.size(), kMaxFactions); ++i) {
    const Rgb colour = factionRgb(areas.factions[i].colour).value_or(Rgb{128, 128, 128});
    over[2 * (i + 1)] = premultiplied(colour, kTerritoryOpacity);
    over[2 * (i + 1) + 1] = premultiplied(colour, 1.0);
  }
  // Half the file's border, inside each territory, and never thinner than a pixel.
  const int band =
      std::clamp(static_cast<int>(std::lround(kTerritoryBorderWidth / 2 * view.scale)), 1, 64);
  const int width = clip.right - clip.left;
  const int height = clip.bottom - clip.top;
  // A clip 100 pixels wide with a band of 3 gives lines of 106 owners, and the clip's first pixel
  // is at index 3.
  const auto span = static_cast<std::size_t>(width + 2 * band);
  cellsAlong(columns_, clip.left - band, width + 2 * band, view.origin.x, view.scale, box.x,
             box.width);
  cellsAlong(rows_, clip.top - band, height + 2 * band, view.origin.y, view.scale, box.y,
             box.height);
  // The owners along each cell row that a pixel row meets, once per cell row.
  lineOf_.resize(rows_.size());
  owners_.clear();
  const std::vector<FactionId>& owners = territory.owners();
  for (std::size_t j = 0; j < rows_.size(); ++j) {
    // Looking at the previous row is enough, because cell indexes never fall from one pixel row to
    // the next within the box. Rows in cells 0, 0, 1 start at 0, 0 and span.
    if (j > 0 && rows_[j] == rows_[j - 1]) {
      lineOf_[j] = lineOf_[j - 1];
      continue;
    }
    // An offset and not a pointer, since the resize below may move the buffer.
    lineOf_[j] = owners_.size();
    owners_.resize(owners_.size() + span, kNoFaction);
    // The new line is already filled with kNoFaction, so a row beyond the box is complete as it
    // stands.
    if (rows_[j] == kOutside) continue;
    const FactionId* row = owners.data() + rows_[j] * box.width;
    FactionId* line = owners_.data() + lineOf_[j];
    for (std::size_t i = 0; i < span; ++i)
      line[i] = columns_[i] == kOutside ? kNoFaction : row[columns_[i]];
  }
  words_.resize(static_cast<std::size_t>(width));
  codes_.resize(static_cast<std::size_t>(width));
  const auto b = static_cast<std::size_t>(band);
  // No line starts at SIZE_MAX, so the first row always builds its words.
  std::size_t made[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
  bool anyHeld = false;
  for (int y = 0; y < height; ++y) {
    const auto j = static_cast<std::size_t>(y) + b;
    // The lines of the pixel rows one band above, at and one band below this one; j is at least b,
    // and the extra rows keep j + b in range.
    const std::size_t lines[3] = {lineOf_[j - b], lineOf_[j], lineOf_[j + b]};
    // Rows among the same three lines are alike: their words are made once.
    if (!std::equal(lines, lines + 3, made)) {
      std::copy(lines, lines + 3, made);
      // Moved on by b so that up[x] and down[x] are straight above and below pixel x. The middle
      // line is not moved: there x is b to the left of the pixel, x + b the pixel itself and x + 2
      // * b is b to its right.
      const FactionId* up = owners_.data() + lines[0] + b;
      const FactionId* middle = owners_.data() + lines[1];
      const FactionId* down = owners_.data() + lines[2] + b;
      // Branch-free, so that the compiler compares many pixels at once.
      unsigned held = 0;
      for (std::size_t x = 0; x < codes_.size(); ++x) {
        const FactionId owner = middle[x + b];
        const unsigned edge = static_cast<unsigned>(up[x] != owner) |
                              static_cast<unsigned>(down[x] != owner) |
                              static_cast<unsigned>(middle[x] != owner) |
                              static_cast<unsigned>(middle[x + 2 * b] != owner);
        // Owner 3 gives 6 inside its territory and 7 on its border. A neutral pixel next to a
        // territory gets 1, whose entry in the table is 0, so only the held side shows a border.
        codes_[x] = static_cast<std::uint16_t>(2 * unsigned{owner} + edge);
        // Stays 0 only if no pixel of the row has an owner.
        held |= owner;
      }
      if (held != 0) {
        for (std::size_t x = 0; x < codes_.size(); ++x)
          words_[x] = over[codes_[x]];
      }
      // Kept for the following rows that share these lines. When it is false, words_ may still
      // hold an earlier row's colours and must not be drawn.
      anyHeld = held != 0;
    }
    if (anyHeld) raster.overRowQuickly(clip.left, clip.top + y, words_.data(), width);
    // First called after 64 rows; both the pointer and the function it points to may be unset.
    if (poll && *poll && y % 64 == 63) (*poll)();
  }
}

void paintFactionLegend(cairo_t* cr, ViewSize size, const FactionAreas& areas) {
  // With no factions the clamp below would get an upper bound of 0, under its lower bound of 1.
  if (areas.empty() || size.empty()) return;
  constexpr double kFont = 13.0;
  constexpr double kRow = 18.0;
  constexpr double kSwatch = 12.0;
  constexpr double kPad = 8.0;
  constexpr double kMargin = 10.0;
  constexpr double kGap = 6.0;
  constexpr double kColumnGap = 14.0;
  cairo_save(cr);
  // Lets the legend cover its corner whatever clip the caller has set; the restore at the end
  // brings that clip back, along with the font and line settings.
  cairo_reset_clip(cr);
  cairo_select_font_face(cr, kLabelFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFont);
  std::vector<std::string> names;
  double widest = 0.0;
  for (const Faction& faction : areas.factions) {
    // The converted text is kept, so that what is measured here is exactly what is drawn later.
    names.push_back(displayText(faction.name));
    cairo_text_extents_t extents;
    cairo_text_extents(cr, names.back().c_str(), &extents);
    // The advance, unlike the ink width, also counts the blank space around the letters.
    widest = std::max(widest, extents.x_advance);
  }
  const auto count = static_cast<int>(names.size());
  const int fit = static_cast<int>((size.height - 2 * kMargin - 2 * kPad) / kRow);
  // A view 400 pixels high fits (400 - 20 - 16) / 18, so 20 rows, and 45 factions take 3 columns.
  // In a very low view fit can be 0 or less, and one row is used.
  const int rowsPerColumn = std::clamp(fit, 1, count);
  const int columns = (count + rowsPerColumn - 1) / rowsPerColumn;
  const double columnWidth = kSwatch + kGap + widest + kColumnGap;
  const double boxWidth = 2 * kPad + columns * columnWidth - kColumnGap;
  const double boxHeight = 2 * kPad + rowsPerColumn * kRow;
  const double left = kMargin;
  const double top = size.height - kMargin - boxHeight;
  cairo_rectangle(cr, left, top, boxWidth, boxHeight);
  cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.8);
  // Keeps the path, so that the stroke below outlines the same rectangle.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  for (int i = 0; i < count; ++i) {
    const double x = left + kPad + (i / rowsPerColumn) * columnWidth;
    const double y = top + kPad + (i % rowsPerColumn) * kRow;
    const Rgb colour =
        factionRgb(areas.factions[static_cast<std::size_t>(i)].colour).value_or(Rgb{128, 128, 128});
    cairo_rectangle(cr, x, y + (kRow - kSwatch) / 2, kSwatch, kSwatch);
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_move_to(cr, x + kSwatch + kGap, y + kRow / 2 + kFont * 0.35);
    cairo_show_text(cr, names[static_cast<std::size_t>(i)].c_str());
  }
  cairo_restore(cr);
}

}  // namespace corv
