// The main window's title: the program's name, after the name of the sector document when the
// sector has one, with "*" after that name while the sector has unsaved edits.
//   "Corvantis"                    no document, nothing edited (a new or loaded map)
//   "Untitled* - Corvantis"        edits to a sector that has not been saved as a document yet
//   "sector.json - Corvantis"      a document as it was saved or opened
//   "sector.json* - Corvantis"     a document with unsaved edits
// The document is named by its file name alone; the folder is left out.
#pragma once

#include <string>

namespace corv {

inline constexpr const char* kProgramTitle = "Corvantis";

// `documentPath` is the document's path, empty when the sector has none.
std::string windowTitle(const std::string& documentPath, bool modified);

}  // namespace corv
