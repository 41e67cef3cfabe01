// The kinds of file a sector or its map can be exported to, chosen by the file's name.
#pragma once

#include <string>

namespace corv {

enum class ExportFormat {
  kJson,  // the sector as a JSON document (.json)
  kCsv,   // one row per system (.csv)
  kPdf,   // the map as a vector PDF (.pdf)
  kPng,   // the map as a PNG image (.png)
  kHtml,  // the map as an interactive page for players (.html)
};

// The format named by the extension of `path`, in any letter case: ".json", ".csv", ".pdf",
// ".png" or ".html". Throws Error(kInvalidValue) naming `path` and the extensions that work for any
// other extension, or none.
ExportFormat exportFormatFor(const std::string& path);

}  // namespace corv
