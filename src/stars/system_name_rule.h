// The rule every system name keeps to, however it comes in: a data file, a JSON document, a
// rename, a list of names, a faction's name.
//
// The rule is what the sector data file can hold and give back, so it lives below both the
// readers that refuse a name and the makers that must not produce one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corv {

// Why `name` cannot be a system's name, as a clause to follow the name's description ("holds a
// line break, which ..."); nothing when it can. The rule:
// - no line break (a name line ends at it);
// - no whitespace at the start (a name line drops it);
// - no double quote, blank, double quote (`" "`): a link line between two names could not tell
//   where the first name ends.
std::optional<std::string> nameProblem(std::string_view name);

}  // namespace corv
