// Whose names an export shows first where names crowd.
#pragma once

#include <cstdint>
#include <vector>

#include "map/scene.h"
#include "run/generation_run.h"

namespace corv {

// The rank of each system's name of `scene` (map/labels/scene_labels.h): the systems of `sector`
// with notes first, then those with jump routes, then the rest.
std::vector<std::uint8_t> exportNameRanks(const FinishedSector& sector, const Scene& scene);

}  // namespace corv
