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
    const double layout = (first + i + 0.5 - origin) / scale;
    // Cell c spans 150 (c - 1) + 75 to 150 c + 75 layout units.
    const double cell = std::floor((layout - kGridMargin) / kCellSize) + 1.0;
    const double index = cell - static_cast<double>(boxStart);
    out[static_cast<std::size_t>(i)] = index >= 0 && index < static_cast<double>(cells)
                                           ? static_cast<std::int64_t>(index)
                                           : kOutside;
  }
}

// The owners of one pixel row's cells, from the raster's clip less the border's width to its
// right plus that width: `column` is a cell index per pixel of that span.
class OwnerRows {
 public:
  OwnerRows(const Territory& territory, const std::vector<std::int64_t>& columns)
      : owners_(territory.owners()), width_(territory.box().width), columns_(columns) {}

  // The owners along the cell row `row` (kOutside for none), kept for the next call alike.
  const std::vector<FactionId>& of(std::int64_t row, int slot) {
    Line& line = lines_[slot];
    if (line.row == row && !line.owners.empty()) return line.owners;
    line.row = row;
    line.owners.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const std::int64_t column = columns_[i];
      line.owners[i] = row == kOutside || column == kOutside
                           ? kNoFaction
                           : owners_[static_cast<std::size_t>(row * width_ + column)];
    }
    return line.owners;
  }

 private:
  struct Line {
    std::int64_t row = kOutside - 1;
    std::vector<FactionId> owners;
  };
  const std::vector<FactionId>& owners_;
  std::int64_t width_;
  const std::vector<std::int64_t>& columns_;
  Line lines_[3];
};

}  // namespace

std::optional<Rgb> factionRgb(std::string_view colour) {
  if (colour.size() != 7 || colour[0] != '#') return std::nullopt;
  int value[6];
  for (int i = 0; i < 6; ++i) {
    value[i] = hexDigit(colour[static_cast<std::size_t>(i) + 1]);
    if (value[i] < 0) return std::nullopt;
  }
  return Rgb{static_cast<std::uint8_t>(value[0] * 16 + value[1]),
             static_cast<std::uint8_t>(value[2] * 16 + value[3]),
             static_cast<std::uint8_t>(value[4] * 16 + value[5])};
}

void paintTerritories(Raster& raster, const ViewTransform& view, const FactionAreas& areas,
                      const std::function<void()>* poll) {
  if (areas.empty() || !areas.territory || !(view.scale > 0)) return;
  const Territory& territory = *areas.territory;
  const CellBox& box = territory.box();
  const PixelRect clip = raster.clip();
  if (clip.left >= clip.right || clip.top >= clip.bottom || box.width < 1 || box.height < 1) return;
  // Word 0 is neutral: nothing over the pixel.
  std::vector<std::uint32_t> tint(areas.factions.size() + 1, 0);
  std::vector<std::uint32_t> border(areas.factions.size() + 1, 0);
  for (std::size_t i = 0; i < areas.factions.size(); ++i) {
    const Rgb colour = factionRgb(areas.factions[i].colour).value_or(Rgb{128, 128, 128});
    tint[i + 1] = premultiplied(colour, kTerritoryOpacity);
    border[i + 1] = premultiplied(colour, 1.0);
  }
  // Half the file's border, inside each territory, and never thinner than a pixel.
  const int band =
      std::clamp(static_cast<int>(std::lround(kTerritoryBorderWidth / 2 * view.scale)), 1, 64);
  const int width = clip.right - clip.left;
  std::vector<std::int64_t> columns;
  cellsAlong(columns, clip.left - band, width + 2 * band, view.origin.x, view.scale, box.x,
             box.width);
  std::vector<std::int64_t> rows;
  cellsAlong(rows, clip.top - band, clip.bottom - clip.top + 2 * band, view.origin.y, view.scale,
             box.y, box.height);
  OwnerRows owners(territory, columns);
  std::vector<std::uint32_t> words(static_cast<std::size_t>(width));
  std::int64_t drawnRows[3] = {kOutside - 1, kOutside - 1, kOutside - 1};
  for (int y = clip.top; y < clip.bottom; ++y) {
    const auto at = static_cast<std::size_t>(y - clip.top + band);
    const std::int64_t here[3] = {rows[at - static_cast<std::size_t>(band)], rows[at],
                                  rows[at + static_cast<std::size_t>(band)]};
    // Rows among the same three cell rows are alike: the words are made once for them.
    if (!std::equal(here, here + 3, drawnRows)) {
      std::copy(here, here + 3, drawnRows);
      const std::vector<FactionId>& up = owners.of(here[0], 0);
      const std::vector<FactionId>& middle = owners.of(here[1], 1);
      const std::vector<FactionId>& down = owners.of(here[2], 2);
      const auto b = static_cast<std::size_t>(band);
      for (std::size_t x = 0; x < words.size(); ++x) {
        const FactionId owner = middle[x + b];
        if (owner == kNoFaction || owner >= tint.size()) {
          words[x] = 0;
          continue;
        }
        const bool edge = up[x + b] != owner || down[x + b] != owner || middle[x] != owner ||
                          middle[x + 2 * b] != owner;
        words[x] = edge ? border[owner] : tint[owner];
      }
    }
    raster.overRow(clip.left, y, words.data(), width);
    if (poll && *poll && (y - clip.top) % 64 == 63) (*poll)();
  }
}

void paintFactionLegend(cairo_t* cr, ViewSize size, const FactionAreas& areas) {
  if (areas.empty() || size.empty()) return;
  constexpr double kFont = 13.0;
  constexpr double kRow = 18.0;
  constexpr double kSwatch = 12.0;
  constexpr double kPad = 8.0;
  constexpr double kMargin = 10.0;
  constexpr double kGap = 6.0;
  constexpr double kColumnGap = 14.0;
  cairo_save(cr);
  cairo_reset_clip(cr);
  cairo_select_font_face(cr, kLabelFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFont);
  std::vector<std::string> names;
  double widest = 0.0;
  for (const Faction& faction : areas.factions) {
    names.push_back(displayText(faction.name));
    cairo_text_extents_t extents;
    cairo_text_extents(cr, names.back().c_str(), &extents);
    widest = std::max(widest, extents.x_advance);
  }
  const auto count = static_cast<int>(names.size());
  const int fit = static_cast<int>((size.height - 2 * kMargin - 2 * kPad) / kRow);
  const int rowsPerColumn = std::clamp(fit, 1, count);
  const int columns = (count + rowsPerColumn - 1) / rowsPerColumn;
  const double columnWidth = kSwatch + kGap + widest + kColumnGap;
  const double boxWidth = 2 * kPad + columns * columnWidth - kColumnGap;
  const double boxHeight = 2 * kPad + rowsPerColumn * kRow;
  const double left = kMargin;
  const double top = size.height - kMargin - boxHeight;
  cairo_rectangle(cr, left, top, boxWidth, boxHeight);
  cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.8);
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
