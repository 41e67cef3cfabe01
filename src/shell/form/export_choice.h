// The file types the window's File > Export... offers, in the order of its dialog's filter list.
//
// Toolkit-free, so that the name the dialog's answer becomes can be checked without a display.
#pragma once

#include <string>

namespace corv {

// The save dialog's filter list: JSON sector, CSV table, PDF map, PNG picture, HTML handout.
extern const char* const kExportWildcard;

// The file an export is written to: `path` as chosen, given the extension of the filter chosen
// (`filterIndex` in kExportWildcard's order) unless it already ends in one of the export
// extensions, in any letter case: a name's own extension decides the format, even against the
// filter chosen.
std::string exportPathFor(const std::string& path, int filterIndex);

// The name the save dialog shows once the user picks filter `filterIndex`: an export extension
// the name ends in (in any letter case) is replaced by that filter's, any other name is given it,
// as exportPathFor would. An empty name stays empty.
//   "sampleMap.json", CSV -> "sampleMap.csv"; "notes.txt", PDF -> "notes.txt.pdf"
std::string nameForFilter(const std::string& name, int filterIndex);

}  // namespace corv
