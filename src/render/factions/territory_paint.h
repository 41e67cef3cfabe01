// The factions in a painted map frame: territories and borders into the frame's pixels, the
// legend over everything in a corner of the view.
//
// Territories are painted pixel by pixel from the territory's owner per cell, so that a frame
// costs the same at every zoom, however long the borders are: each pixel of the raster's clip
// takes the owner of the cell under its centre. A held pixel is tinted with its faction's colour
// at kTerritoryOpacity; a held pixel within the border's half width (at least one pixel) of a
// pixel held otherwise (another faction's, neutral, or beyond the map's cells) is painted in the
// full colour. Each territory thus draws its own half of the map file's border, inside itself:
// where two factions meet, the two colours stand side by side; a border is a hairline at least
// at any zoom.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "factions/faction_areas.h"
#include "map/scene.h"
#include "render/raster.h"
#include "render/view_transform.h"

typedef struct _cairo cairo_t;

namespace corv {

// The colour of "#rrggbb"; nothing for any other text.
std::optional<Rgb> factionRgb(std::string_view colour);

// Paints territories into frames, keeping its buffers between them; use one per thread.
class TerritoryPainter {
 public:
  // Paints the territories of `areas` into the raster's clip, seen through `view`. Calls
  // `poll`, when given and set, after every few rows. Memory: a byte per pixel of the clip (the
  // owners along the distinct cell rows the frame meets) and a word per pixel of one row.
  void paint(Raster& raster, const ViewTransform& view, const FactionAreas& areas,
             const std::function<void()>* poll = nullptr);

 private:
  std::vector<std::int64_t> columns_;  // per pixel column: its cell's index in the box, or -1
  std::vector<std::int64_t> rows_;     // per pixel row, alike
  std::vector<std::size_t> lineOf_;    // per pixel row: where its owners start in owners_
  std::vector<FactionId> owners_;      // the owners along each distinct cell row met
  std::vector<std::uint16_t> codes_;   // one row's owner * 2 + (1 on a border), per pixel
  std::vector<std::uint32_t> words_;   // one row of what goes over the pixels
};

// The legend: a swatch and the name of every faction, in order, in white on a dark box in the
// bottom left corner of a view `size` large, in columns where the view is too low for one.
// Paints nothing for areas without factions.
void paintFactionLegend(cairo_t* cr, ViewSize size, const FactionAreas& areas);

}  // namespace corv
