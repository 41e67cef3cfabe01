// The layout stages of the map writer, run once for a sector, with the Scene as their result.
#pragma once

#include <iosfwd>
#include <vector>

#include "map/scene.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// Runs the map's layout stages in their order: findOverlaps, the placement of every system
// (placeSystems: dupCount, tweak, drawnPos) and the ends of every jump (findJumpEnds); their
// diagnostic lines go to `diagnostics` exactly as those stages write them. Sets every system's
// drawnPos, and how far right the names reach (Scene::namesRight). Reads maxX, maxY, scale and
// printZ of `p`.
// Throws as those stages do: Error(kRefusedInput) for a system the map cannot draw or a jump
// naming an unknown system; Error(kTooLarge) beyond the scene's 32-bit indices.
// `progress`, when given, hears (0, 0) between those stages and every kSceneProgressStep
// systems while the scene is filled; what it throws stops the work.
inline constexpr std::size_t kSceneProgressStep = 1 << 16;
Scene buildScene(const MapParameters& p, std::vector<StarSystem>& systems,
                 const std::vector<Jump>& jumps, std::ostream& diagnostics,
                 const ProgressFn& progress = {});

// The drawn look of a supported spectral type: its size factor, its three colours and whether
// it has jets. Throws as interpolateColors does for a type without colours.
SceneStarType sceneStarType(const std::string& type);

}  // namespace corv
