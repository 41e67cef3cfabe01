/*
 * Recognises documents by the export format of their name and completes names that lack an
 * extension.
 */
#include "shell/edit/document_name.h"

#include <filesystem>

#include "run/export_format.h"

namespace corv {

bool isSectorDocumentName(const std::string& path) {
  return exportFormatOf(path) == ExportFormat::kJson;
}

std::string documentNameFor(const std::string& path) {
  const std::filesystem::path name(path);
  // "gmsector" becomes "gmsector.json", while "sector.v2" counts as having an extension and stays.
  if (path.empty() || name.has_extension() || !name.has_filename()) return path;
  return path + ".json";
}

}  // namespace corv
