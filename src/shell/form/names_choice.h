// The form's "Names" row: how a new sector's systems are named, as the command line's --names
// and --names-from choose it. Its choice offers "Numbered (S000...)" (the default),
// "Generated" and "From a file", whose file the row's file field names (one name a line, as
// --names-from reads it). Choosing a file with the row's "..." button chooses "From a file".
#pragma once

#include <array>
#include <string>

#include "names/system_naming.h"

namespace corv {

inline constexpr const char* kNamesLabel = "Names";
inline constexpr std::array<const char*, 3> kNamesChoices = {"Numbered (S000...)", "Generated",
                                                             "From a file"};
inline constexpr int kNamesFromFile = 2;  // the index of "From a file"

// The naming the row asks for with choice `choice` (an index of kNamesChoices) and the file
// field's text `file`; the names' seed is left 0 for the run to set (namesSeed). Reads the list
// for "From a file", so that a bad one is refused before a run starts. Throws Error(kInvalidValue)
// naming the row when "From a file" has no file, and readNameList's errors.
SystemNaming namingFromForm(int choice, const std::string& file);

}  // namespace corv
