// Refusing a sector that reads but that the map cannot draw.
//
// The data file's line forms do not tie a system's star count to its spectral types, nor link
// names to systems; the map relies on both. Positions outside the form's sector and repeated
// names stay allowed: the map draws them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sectordata/read_progress.h"
#include "sectordata/datafile/sector_parser.h"

namespace corv {

// Why `name` cannot be a system's name, as a clause to follow the name's description ("holds a
// line break, which ..."); nothing when it can. Every way a name comes in (a data file, a JSON
// document, a rename) keeps to this rule, which is what the data file can hold and give back:
// - no line break (a name line ends at it);
// - no whitespace at the start (a name line drops it);
// - no double quote, blank, double quote (`" "`): a link line between two names could not tell
//   where the first name ends.
std::optional<std::string> nameProblem(std::string_view name);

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
