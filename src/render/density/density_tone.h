// How sums of stars and jump lines (density_sums.h) become light, as on a long exposure of the
// sky: the stars of a cell in their average colour, brighter the more there are, the jump lines
// a faint white web beneath them.
//
// Brightness follows an asinh curve of the density: about linear while a cell holds few stars
// (where a lone star shows as a dot would), about logarithmic where they crowd, so that voids,
// the even field and clusters all stay apart instead of saturating. The curve's knee lies below
// the map's mean density and it reaches full brightness at a high percentile of its cells, so a
// map of any size or density uses the range it needs.
//
// Densities are per unit area, the area of one cell of the finest grid: a coarser grid's sums
// are divided by its cells' area in those units, so a view has the same brightness at any zoom
// (as the surface brightness of a nebula does not change with distance).
#pragma once

#include <cstdint>

#include "render/density/density_sums.h"

namespace corv {

// The web's opacity where the jump lines are densest.
inline constexpr double kWebOpacity = 0.3;

struct DensityTone {
  double starKnee = 1.0;  // stars per unit area where the curve turns from linear
  double starFull = 1.0;  // stars per unit area that are full brightness
  double lineKnee = 1.0;  // line length per unit area, in units of the finest cell's side
  double lineFull = 1.0;
};

// The tone of a map from the sums of one of its grids, `area` units of area a cell: knees at half
// the mean densities of the cells, full at the 99.5th percentile of those holding any but at
// least at four times the mean.
DensityTone toneOf(const DensitySums& sums, double area);

// 0 for no stars, 1 from tone.starFull on, growing strictly in between.
double starBrightness(double density, const DensityTone& tone);

// 0 for no lines, kWebOpacity from tone.lineFull on, growing strictly in between.
double webOpacity(double density, const DensityTone& tone);

// The light of the stars of `cell`, a cell of `area` units of area, as a premultiplied colour
// word (render/raster.h) to be composited over what lies beneath: their average colour at their
// brightness.
std::uint32_t starLight(const DensityCell& cell, double area, const DensityTone& tone);

// The opacity of the white web of the jump lines of `cell`, 0 to 255, a cell of `area` units of
// area where a unit's side is `unitSide` layout units.
std::uint8_t webLight(const DensityCell& cell, double area, double unitSide,
                      const DensityTone& tone);

}  // namespace corv
