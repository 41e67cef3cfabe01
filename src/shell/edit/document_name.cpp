#include "shell/edit/document_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace corv {

bool isSectorDocumentName(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".json";
}

std::string documentNameFor(const std::string& path) {
  const std::filesystem::path name(path);
  if (path.empty() || name.has_extension() || !name.has_filename()) return path;
  return path + ".json";
}

}  // namespace corv
