// Refusing a sector that reads but that the map cannot draw.
//
// The data file's line forms do not tie a system's star count to its spectral types, nor link
// names to systems; the map relies on both. Positions outside the form's sector and repeated
// names stay allowed: the map draws them.
#pragma once

#include <string>

#include "sectordata/datafile/sector_parser.h"
#include "sectordata/read_progress.h"
#include "stars/system_name_rule.h"  // the name rule the checks apply, for their callers

namespace corv {

// Throws Error(kRefusedInput) naming `fName`, the line and the value, for the problem that stands
// first in the file among:
// - a system's name or a link's name that breaks the name rule (see nameProblem);
// - a coordinate too far out to be drawn exactly (see drawProblem);
// - a star count that differs from the number of listed spectral types (the count is named);
// - a spectral type the map cannot draw (see isSupportedSpecType), an empty one included;
// - a link naming a system that is not in the file (the missing name is named).
// `progress`, when given, hears the records checked; what it throws ends the checks.
void refuseUndrawable(const ParsedSector& sector, const std::string& fName,
                      ReadProgress* progress = nullptr);

}  // namespace corv
