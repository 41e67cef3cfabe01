// A map painted into a PNG image, for looking at a map without a window.
#pragma once

#include <string>
#include <vector>

#include "common/output_file.h"
#include "factions/faction_areas.h"
#include "map/scene.h"
#include "render/scene_index.h"
#include "stars/sector.h"

namespace corv {

// The height in pixels of a picture of `pictureWidth` x `pictureHeight` drawn `widthPx` wide:
// the picture's proportions, rounded, at least 1. Throws Error(kInvalidValue) naming `pngPath`
// when widthPx or that height is below 1 or above kMaxImageSide, so that a run can refuse an
// image it could not make before it writes anything.
int pngHeightFor(double pictureWidth, double pictureHeight, int widthPx,
                 const std::string& pngPath);

// Paints the map of `scene` as the map file shows it, fitted so that its whole width fills
// `widthPx` pixels (height as pngHeightFor gives), with the scene painter (which matches
// librsvg's painting of the map file), and writes it as PNG to `out`, which is not committed
// here. A picture whose pixels hold more stars than the window draws one by one is painted from
// the map's density picture (render/density/density_pyramid.h), made here for the while, as the
// window's view at that scale is.
// Memory is the image, when `index` is null an index of the scene made for the while, and the
// density picture when one is made (at most some 15 MB).
// Throws what pngHeightFor throws, Error(kTooLarge) when the image cannot be allocated, and
// Error(kCannotWrite) naming the output when it cannot be written.
// `progress`, when given, hears (0, 1) when the painting starts, as the density picture is made
// and every few thousand items painted, then, with a total of 0, the bytes written; what it
// throws stops the work and is rethrown.
// `route`, when given, is drawn as the map file's layer "route" draws it (layout units).
// `nameRanks`, when given, ranks the names where they crowd (map/labels/scene_labels.h).
// `factions`, when given and not empty, are drawn as the window draws them: territories,
// borders and the legend in the picture's bottom left corner.
void writeScenePng(const Scene& scene, const SceneIndex* index, OutputFile& out, int widthPx,
                   const ProgressFn& progress = {}, const std::vector<Point>* route = nullptr,
                   const std::vector<std::uint8_t>* nameRanks = nullptr,
                   const FactionAreas* factions = nullptr);

}  // namespace corv
