// A star symbol as one opaque disc: what its black disc, halo, middle disc and core show over
// the black background, by distance from the centre.
//
// For vector documents read by other programs: a gradient whose colours fade out needs a soft
// mask (a second, grey picture for the opacity), which many importers cannot read. The map's
// background is black, so the symbol's layers composited over black give the same colours as
// opaque stops. Within the black disc this is exact whatever lies beneath; beyond it (the outer
// part of the halo), where the file lets what lies beneath shine through, a document draws the
// halo beneath the lines instead (pdf_map_drawing.h).
#pragma once

#include <vector>

#include "map/scene.h"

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

}  // namespace corv
