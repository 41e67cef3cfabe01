/*
 * Maps a file name to the export format its extension stands for, through one table of known
 * extensions. exportFormatOf lowers the extension and looks it up, giving nothing on a miss;
 * exportFormatFor wraps it and turns that miss into an error carrying the path.
 */
#include "run/export_format.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <utility>

#include "common/error.h"

namespace corv {
namespace {

// Keys are lower case and keep their dot, because the lookup compares them exactly with a lowered
// extension that has its dot too.
constexpr std::array<std::pair<std::string_view, ExportFormat>, 5> kExtensions = {{
    {".json", ExportFormat::kJson},
    {".csv", ExportFormat::kCsv},
    {".pdf", ExportFormat::kPdf},
    {".png", ExportFormat::kPng},
    {".html", ExportFormat::kHtml},
}};

// The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
// char can hold.
std::string lowerCase(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// "Map.PDF" gives ".pdf" and so kPdf; "map.tar.gz" gives ".gz" and so nothing, as does a file
// named just ".json", which std::filesystem counts as having no extension.
std::optional<ExportFormat> exportFormatOf(const std::string& path) {
  // The extension of the last path element only: a dot in a folder name is no extension.
  const std::string extension = lowerCase(std::filesystem::path(path).extension().string());
  for (const auto& [known, format] : kExtensions) {
    if (extension == known) return format;
  }
  return std::nullopt;
}

ExportFormat exportFormatFor(const std::string& path) {
  if (const std::optional<ExportFormat> format = exportFormatOf(path)) return *format;
  throw Error(
      Error::Kind::kInvalidValue,
      "the export file's extension names no known format (use .json, .csv, .pdf, .png or .html)",
      {}, path);
}

}  // namespace corv
