// The file types the window's File > Export... offers, in the order of its dialog's filter list.
//
// Toolkit-free, so that the name the dialog's answer becomes can be checked without a display.
#pragma once

#include <optional>
#include <string>

#include "render/poster/poster_layout.h"

namespace corv {

// The save dialog's filter list: JSON sector, CSV table, PDF map, PNG picture, HTML handout, then
// the PDF poster on A4, Letter and A3 pages.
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

// What the dialog's answer exports.
struct ExportChoice {
  std::string path;  // as exportPathFor gives it
  // The paper of a poster, whose pages are chosen for legible names; empty for the format
  // path's extension names (a PDF then being the one-page map).
  std::optional<PaperSize> posterPaper;
};

// The export of `path` as chosen with filter `filterIndex`: a poster when a poster filter is
// chosen and the path written ends in ".pdf" (in any letter case), else the format of the path's
// extension.
//   "sector", A4 poster -> "sector.pdf" on A4; "sector.pdf", PDF map -> the one-page map;
//   "sector.json", A3 poster -> the JSON sector
ExportChoice exportChoiceFor(const std::string& path, int filterIndex);

}  // namespace corv
