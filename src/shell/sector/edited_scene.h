// The map view's scene of a sector edited by hand: laid out again, as a run lays out its map,
// whenever the structure changed (a system added, deleted, moved or given other stars, a route
// linked or unlinked), since any of these moves names, shared cells and jump lines around it.
#pragma once

#include <memory>

#include "run/generation_run.h"
#include "shell/view/shown_scene.h"

namespace corv {

// The scene of `sector` for the view, its systems with notes marked so that their names show
// first where names crowd. Throws as buildScene does (a system the map cannot draw, a jump naming
// no system; the document's edits refuse both) and as ShownScene does for a sector without a map
// size.
std::shared_ptr<const ShownScene> editedScene(const KeptSector& sector);

}  // namespace corv
