// The map as a printed poster: a PDF of several pages of a real paper size (poster_layout.h),
// each showing its part of the map as the one-page PDF draws it (pdf_map_drawing.h), in vectors.
//
// Around each page's map area lie, on white: the page's label ("B2") at the top left, and beside
// it where the page lies in the grid; a scale bar in cells at the bottom left; cut marks at the
// four corners of the map area, and ticks in the margins where the strip shared with a
// neighbour begins.
#pragma once

#include <vector>

#include "common/output_file.h"
#include "factions/faction_areas.h"
#include "map/scene.h"
#include "render/poster/poster_layout.h"
#include "stars/sector.h"

namespace corv {

// Draws the poster of `scene` on the paper and pages `request` asks for into `out`, without
// committing it (the caller commits it with the run's other outputs). `route`, when given, is
// drawn as the one-page PDF draws it. The same scene and request give the same bytes: the
// document carries no creation date, unless SOURCE_DATE_EPOCH gives one.
// Throws Error(kCannotWrite) naming out.path() when the PDF cannot be made or written; `out` is
// then incomplete and must not be committed.
// `progress`, when given, hears how many of the systems and jumps have been considered for the
// pages so far (twice each per page), then, with a total of 0, the bytes written; what it throws
// stops the work and is rethrown.
// `nameRanks`, when given, ranks the names where they crowd (map/labels/scene_labels.h); each
// page shows the names that find room wholly within it.
// `factions`, when given and not empty, are drawn as the one-page PDF draws them, with their
// legend in the bottom left corner of every page's map area.
void writeScenePoster(const Scene& scene, const PosterRequest& request, OutputFile& out,
                      const ProgressFn& progress = {}, const std::vector<Point>* route = nullptr,
                      const std::vector<std::uint8_t>* nameRanks = nullptr,
                      const FactionAreas* factions = nullptr);

}  // namespace corv
