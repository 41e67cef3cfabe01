#include "shell/edit/window_title.h"

#include <filesystem>

namespace corv {

std::string windowTitle(const std::string& documentPath, bool modified) {
  if (documentPath.empty() && !modified) return kProgramTitle;
  std::string name = documentPath.empty() ? std::string("Untitled")
                                          : std::filesystem::path(documentPath).filename().string();
  if (name.empty()) name = documentPath;  // a path that ends in a separator names no file
  return name + (modified ? "* - " : " - ") + kProgramTitle;
}

}  // namespace corv
