// The kinds of file a sector or its map can be exported to, chosen by the file's name.
#pragma once

#include <optional>
#include <string>

namespace corv {

enum class ExportFormat {
  kJson,  // the sector as a JSON document (.json)
  kCsv,   // one row per system (.csv)
  kPdf,   // the map as a vector PDF (.pdf)
  kPng,   // the map as a PNG image (.png)
  kHtml,  // the map as an interactive page for players (.html)
};

// The format named by the extension of `path`'s last element, in any letter case: ".json",
// ".csv", ".pdf", ".png" or ".html"; nothing for any other extension, or none.
std::optional<ExportFormat> exportFormatOf(const std::string& path);

// The same, for a path that must name one. Throws Error(kInvalidValue) naming `path` and the
// extensions that work when it does not.
ExportFormat exportFormatFor(const std::string& path);

}  // namespace corv
