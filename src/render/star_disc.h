// A star symbol as one opaque disc: what its black disc, halo, middle disc and core show over
// the black background, by distance from the centre.
//
// For vector documents read by other programs: a gradient whose colours fade out needs a soft
// mask (a second, grey picture for the opacity), which many importers cannot read. The map's
// background is black, so the symbol's layers composited over black give the same colours as
// opaque stops. Within the black disc this is exact whatever lies beneath; beyond it (the outer
// part of the halo) a line passing under the halo is covered where the file lets it shine
// through.
#pragma once

#include <vector>

#include "map/scene.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace corv {

struct DiscStop {
  double offset = 0.0;  // distance from the centre over the halo's radius, 0 to 1
  double r = 0.0;       // colour channels, 0 to 1
  double g = 0.0;
  double b = 0.0;
};

// The disc's colour stops, from the centre to the halo's edge; between stops the colour is
// within a small fraction of a level of the composited layers'.
std::vector<DiscStop> starDiscStops(const SceneStarType& type);

// The disc's gradient in symbol units, centred at the origin, for a disc of radius
// starDiscRadius(type). The caller destroys it.
cairo_pattern_t* newStarDiscPattern(const SceneStarType& type);
double starDiscRadius(const SceneStarType& type);

// The jets of "NS" and "BH" to go with the disc, in symbol units centred at the origin: the one
// the file draws beneath the discs only beyond the black disc, where the file's halo lets it
// through, then the other. Nothing for other types.
void paintStarDiscJets(cairo_t* cr, const SceneStarType& type);

}  // namespace corv
