// The system groups of the map's stars layer: one group per system, holding its star symbols in
// display order and, when printZ is set, a label with its layer z.
//
// Building the groups fixes every system's drawnPos, from which names and jump lines are drawn,
// and collects the gradient definitions of the drawn types in DefDict. The work is split in two
// passes so that a caller can write the groups one at a time instead of holding them all:
// placeSystems does everything that has effects (drawnPos, DefDict, diagnostic lines) and
// appendSystemGroup makes the text of one placed system. createMapSymbols is both, for all.
//
// A system is refused, with Error(kRefusedInput) naming it, when its nStars differs from the
// number of its types or when one of its types is not supported (isSupportedSpecType): the map
// would have no place or no colours for such a star.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "map/def_dict.h"
#include "map/text_sink.h"
#include "stars/map_parameters.h"
#include "stars/star_system.h"

namespace corv {

// For each system, in order: its dupCount (0 when its cell is not in `sharedCells`, else one more
// than the cell's systems placed before it), then, for more than one star, the "<n> stars" line
// for the star offsets and again for the tweak (getTweakOffset); the group's position
// 150 x mapPos + systemOffsetFor(dupCount) + tweak; drawnPos = that position less the tweak; and
// the gradient definitions of its stars in display order, added to `defDict`.
// Yields the group positions, one per system, in layout units. Throws (see above) at the first
// refused system, whose drawnPos and definitions are then not set.
std::vector<Point> placeSystems(std::vector<StarSystem>& systems,
                                const std::vector<CellPos>& sharedCells, DefDict& defDict,
                                std::ostream& diagnostics);

// Appends the group text of `system`, placed at `position` by placeSystems. No line break
// follows the group or its z label. Reads `scale` and `printZ`.
void appendSystemGroup(std::string& out, const MapParameters& p, const StarSystem& system,
                       Point position);

// The group texts of all systems, in system order (symbolList), after placeSystems.
std::vector<std::string> createMapSymbols(const MapParameters& p, std::vector<StarSystem>& systems,
                                          const std::vector<CellPos>& sharedCells, DefDict& defDict,
                                          std::ostream& diagnostics);

// Writes the texts in list order with nothing between or after them.
void writeSymbols(TextSink& out, const std::vector<std::string>& symbolList);

}  // namespace corv
