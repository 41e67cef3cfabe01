// What a system name must be for the sector data file to keep it.
//
// The data file holds a name on its own line ("Name: <name>") and twice per link line
// ("Link: \"<first>\" \"<second>\""). A reader takes the whitespace after "Name:" as part of the
// label, splits a link line at its last quote-blank-quote, and ends each line at a line feed or a
// carriage return; a name must therefore survive all three. Names also go to exports that must
// be UTF-8 (JSON, CSV), and to a terminal in messages.
//
// The readers' own rule (nameProblem in stars/system_name_rule.h) is the least a name must
// meet; names given to new systems meet a stricter one, so that they also read well.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corv {

// Why `name` cannot be the name of a new system, as a phrase for a message ("holds a line break",
// ...), or nullopt when it can. A name must be non-empty, well-formed UTF-8, free of control
// characters (line breaks and tabs included, and U+0085, U+2028, U+2029), must not begin or end
// with whitespace and must meet the readers' rule (no double quote, blank, double quote in a row).
std::optional<std::string> newNameProblem(std::string_view name);

}  // namespace corv
