// What a system edited by hand may be: the positions and stars that the data file keeps and the
// map draws, as its readers decide (sectordata/sector_checks.h, the JSON reader).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stars/sector.h"

namespace corv {

// Why a system cannot stand at `position` (x, y, z), as a sentence for a tool tip; nothing when it
// can. Refused: a negative x or y (the data file writes them without a sign), a coordinate
// beyond kMaxDrawableCoordinate in magnitude (the map could not draw it exactly). A position
// outside the form's sector, and one another system has, are allowed: the map draws them.
std::optional<std::string> positionProblem(const CellPosition3& position);

// Why `stars` cannot be a system's stars, as a sentence; nothing when they can. Refused: no star
// (the data file would read one empty type back), a type the map cannot draw
// (isSupportedSpecType), an empty one included.
std::optional<std::string> starsProblem(const std::vector<std::string>& stars);

}  // namespace corv
