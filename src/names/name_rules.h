// What a system name must be for the sector data file to keep it.
//
// The data file holds a name on its own line ("Name: <name>") and twice per link line
// ("Link: \"<first>\" \"<second>\""). A reader takes the whitespace after "Name:" as part of the
// label, splits a link line at its last quote-blank-quote, and ends each line at a line feed or a
// carriage return; a name must therefore survive all three. Names also go to exports that must
// be UTF-8 (JSON, CSV), and to a terminal in messages.
//
// The checks of the data file's readers (src/sectordata) must say the same of a name as this.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corv {

// Why `name` cannot be a system name, as a phrase for a message ("holds a line break", ...), or
// nullopt when it can. A name must be non-empty, well-formed UTF-8, free of control characters
// (line breaks and tabs included, and U+0085, U+2028, U+2029), must not begin or end with
// whitespace and must not hold a double quote, blank, double quote in a row.
std::optional<std::string> nameProblem(std::string_view name);

}  // namespace corv
