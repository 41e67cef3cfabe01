// The symbol of one star: a black disc under three gradient-filled discs (halo, middle disc,
// core), with two white jets for "NS" and "BH".
//
// The symbol is drawn in its own units and placed by a matrix that scales it by k = scale x p2mm
// and moves it by (s x offset) x k, s being the type's size factor: in layout units the star's
// centre lies s x scale times its star offset from the system's position. The disc radii (55 s,
// 100 s, 75 s, 50 s) are the same numbers at every scale.
#pragma once

#include <string>
#include <string_view>

#include "map/def_dict.h"
#include "stars/map_parameters.h"

namespace corv {

// A star's offset from its system's position, in layout units before scaling.
struct StarOffset {
  int x = 0;
  int y = 0;
  friend bool operator==(const StarOffset&, const StarOffset&) = default;
};

// The symbol text of a star of `type` at `offset`; afterwards the type's three gradient
// definitions are in `defDict`. Reads only `scale` of the parameters. Throws as createDef does.
std::string createSymbol(const MapParameters& p, std::string_view type, StarOffset offset,
                         DefDict& defDict);

// Appends the same symbol text to `out` without touching any DefDict: the caller has made sure
// the type's definitions exist (createDef) and that the type is supported.
void appendSymbol(std::string& out, double scale, std::string_view type, StarOffset offset);

}  // namespace corv
