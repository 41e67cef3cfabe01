#include "map/factions/faction_layer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "common/fixed6.h"
#include "map/map_units.h"
#include "map/page_size.h"
#include "map/xml_text.h"

namespace corv {
namespace {

// The grid's measures (make_map.cpp): cell x spans 150 (x - 1) + 75 to 150 x + 75.
constexpr std::int64_t kCellSize = 150;
constexpr std::int64_t kGridMargin = 75;

// The legend's measures, in layout units: names as large as the map's names at scale 1.
constexpr double kLegendFont = 50.0;
constexpr double kLegendRow = 80.0;
constexpr double kSwatch = 50.0;
constexpr double kSwatchGap = 20.0;
constexpr double kColumnGap = 60.0;
constexpr double kLegendMargin = 75.0;
constexpr double kBaselineBelowRowTop = 42.0;

constexpr std::string_view kLegendFontFamily = "Copperplate Gothic Bold,Times,serif";

// A corner's coordinate in the file's millimetres, computed as the grid's lines are so that the
// two print the same digits.
Fixed6 cornerMm(std::int64_t corner) {
  return Fixed6{static_cast<double>((corner - 1) * kCellSize + kGridMargin) * p2mm};
}

Fixed6 mm(double layout) {
  return Fixed6{layout * p2mm};
}

// "M x y" then "H x" or "V y" for each turn, "Z" to close: a ring turns at every corner listed.
void appendRing(std::string& out, const CornerRing& ring) {
  if (ring.empty()) return;
  fmt::format_to(std::back_inserter(out), "M{} {}", cornerMm(ring.front().x),
                 cornerMm(ring.front().y));
  for (std::size_t i = 1; i < ring.size(); ++i) {
    if (ring[i].x != ring[i - 1].x) {
      fmt::format_to(std::back_inserter(out), "H{}", cornerMm(ring[i].x));
    } else {
      fmt::format_to(std::back_inserter(out), "V{}", cornerMm(ring[i].y));
    }
  }
  // The closing edge back to the first corner is drawn by Z, whichever way it runs.
  out.append("Z");
}

void writeTerritory(TextSink& out, const Faction& faction, const FactionOutline& outline) {
  std::string path;
  fmt::format_to(std::back_inserter(path),
                 " <path fill=\"{0}\" fill-opacity=\"{1}\" fill-rule=\"evenodd\" stroke=\"{0}\" "
                 "stroke-width=\"{2}\" stroke-linejoin=\"miter\" d=\"",
                 faction.colour, kTerritoryOpacity, mm(kTerritoryBorderWidth));
  for (const CornerRing& ring : outline.rings) {
    appendRing(path, ring);
    // The paths of large territories are handed over ring by ring.
    if (path.size() >= (1 << 16)) {
      out.write(path);
      path.clear();
    }
  }
  path.append("\"/>\n");
  out.write(path);
}

void writeLegend(TextSink& out, const FactionAreas& areas, const FactionLegendPlace& legend) {
  std::string text;
  for (std::size_t i = 0; i < areas.factions.size(); ++i) {
    const Faction& faction = areas.factions[i];
    const auto index = static_cast<std::int64_t>(i);
    const double x =
        legend.left + static_cast<double>(index / legend.rowsPerColumn) * legend.columnWidth;
    const double y = legend.top + static_cast<double>(index % legend.rowsPerColumn) * kLegendRow;
    text.clear();
    fmt::format_to(std::back_inserter(text),
                   " <rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\" "
                   "stroke=\"{}\" stroke-width=\"{}\"/>\n",
                   mm(x), mm(y), mm(kSwatch), mm(kSwatch), faction.colour, faction.colour,
                   mm(kTerritoryBorderWidth));
    fmt::format_to(std::back_inserter(text),
                   " <text x=\"{}\" y=\"{}\" font-size=\"{}\" font-family=\"{}\" fill=\"white\">",
                   mm(x + kSwatch + kSwatchGap), mm(y + kBaselineBelowRowTop), mm(kLegendFont),
                   kLegendFontFamily);
    appendXmlText(text, faction.name);
    text.append("</text>\n");
    out.write(text);
  }
}

}  // namespace

FactionLegendPlace placeFactionLegend(const FactionAreas& areas, std::int64_t maxX,
                                      std::int64_t maxY, double namesRight) {
  FactionLegendPlace place;
  if (areas.empty()) return place;
  const double gridRight = static_cast<double>(maxX * kCellSize + kGridMargin);
  place.left = std::max(gridRight, namesRight) + kLegendMargin;
  place.top = static_cast<double>(kGridMargin);
  const double gridHeight = static_cast<double>(maxY * kCellSize);
  place.rowsPerColumn =
      std::max<std::int64_t>(1, static_cast<std::int64_t>(gridHeight / kLegendRow));
  const auto count = static_cast<std::int64_t>(areas.factions.size());
  place.columns = (count + place.rowsPerColumn - 1) / place.rowsPerColumn;
  double widest = 0.0;
  for (const Faction& faction : areas.factions)
    widest = std::max(widest, estimatedNameWidth(faction.name, kLegendFont));
  place.columnWidth = kSwatch + kSwatchGap + widest + kColumnGap;
  return place;
}

void writeFactionLayer(TextSink& out, const FactionAreas& areas, const FactionLegendPlace& legend) {
  for (const FactionOutline& outline : areas.outlines) {
    if (outline.faction == kNoFaction || outline.faction > areas.factions.size()) continue;
    writeTerritory(out, areas.factions[outline.faction - 1], outline);
  }
  writeLegend(out, areas, legend);
}

}  // namespace corv
