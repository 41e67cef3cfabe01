#include "shell/form/export_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace corv {
namespace {

constexpr std::array<std::string_view, 5> kExtensions = {".json", ".csv", ".pdf", ".png", ".html"};

bool endsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

std::string_view extensionOf(int filterIndex) {
  return kExtensions[static_cast<std::size_t>(
      std::clamp(filterIndex, 0, static_cast<int>(kExtensions.size()) - 1))];
}

// The length of the export extension `name` ends in; 0 when it ends in none.
std::size_t exportExtensionLength(std::string_view name) {
  for (std::string_view extension : kExtensions) {
    if (endsWithNoCase(name, extension)) return extension.size();
  }
  return 0;
}

}  // namespace

const char* const kExportWildcard =
    "JSON sector (*.json)|*.json|CSV table (*.csv)|*.csv|PDF map (*.pdf)|*.pdf|"
    "PNG picture (*.png)|*.png|HTML handout (*.html)|*.html";

std::string exportPathFor(const std::string& path, int filterIndex) {
  if (exportExtensionLength(path) > 0) return path;
  return path + std::string(extensionOf(filterIndex));
}

std::string nameForFilter(const std::string& name, int filterIndex) {
  if (name.empty()) return name;
  return name.substr(0, name.size() - exportExtensionLength(name)) +
         std::string(extensionOf(filterIndex));
}

}  // namespace corv
