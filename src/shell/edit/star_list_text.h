// A system's stars as one line of text, the way its fields show them and read them back: the
// spectral types in order, separated by spaces ("G2 M0III WD").
//
// Reading takes spaces, tabs and commas alike as separators, any number of them, so that a list
// copied from the data file ("G2, M0III") reads the same. Nothing is checked here: whether the
// types can be a system's stars is the document's to say (sector/system_values.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corv {

// The types of `stars`, in order, separated by one space; empty for no star.
std::string starListText(const std::vector<std::string>& stars);

// The types written in `text`, in order; empty when it holds separators alone.
std::vector<std::string> readStarList(std::string_view text);

}  // namespace corv
