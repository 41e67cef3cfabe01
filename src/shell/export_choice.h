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
// extensions, in any letter case.
std::string exportPathFor(const std::string& path, int filterIndex);

}  // namespace corv
