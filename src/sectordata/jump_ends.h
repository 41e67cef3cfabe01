// The systems at the two ends of each jump, found by name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

struct JumpEnds {
  std::size_t first;   // index in the system list of the jump's first system
  std::size_t second;  // and of its second
};

// One entry per jump, in jump order. A name stands for the first system of that name in
// `systems`, as on the map. Throws Error(kInvalidValue) naming `file` (the file being written)
// and the missing name when a jump names no system of the list (a sector that was loaded or
// generated never does).
std::vector<JumpEnds> findJumpEnds(const std::vector<StarSystem>& systems,
                                   const std::vector<Jump>& jumps, const std::string& file);

}  // namespace corv
