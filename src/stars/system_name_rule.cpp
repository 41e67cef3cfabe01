/*
 * Tests a name against three conditions in a fixed order and returns the clause for the first that
 * fails, so a name with several problems reports only one.
 */
#include "stars/system_name_rule.h"

namespace corv {

std::optional<std::string> nameProblem(std::string_view name) {
  if (name.find_first_of("\r\n") != std::string_view::npos)
    return "holds a line break, which the data file cannot hold";
  // An empty name has no front() to look at, and it passes the rule.
  if (!name.empty() && std::string_view(" \t\v\f").find(name.front()) != std::string_view::npos)
    return "begins with whitespace, which the data file would not keep";
  if (name.find("\" \"") != std::string_view::npos) {
    return "holds \" \" (double quote, blank, double quote), which would make the data file's "
           "link lines ambiguous";
  }
  return std::nullopt;
}

}  // namespace corv
