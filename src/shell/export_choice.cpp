/*
 * Holds the export dialog's filter list and turns the dialog's answer into the path to write.
 */
#include "shell/export_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace corv {
namespace {

// Must keep the order of kExportWildcard, since the filter index picks from here: 2 is ".pdf" in
// both.
constexpr std::array<std::string_view, 5> kExtensions = {".json", ".csv", ".pdf", ".png", ".html"};

bool endsWithNoCase(std::string_view text, std::string_view end) {
  // Checked first, so that the step back from text.end() stays inside the text.
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

const char* const kExportWildcard =
    "JSON sector (*.json)|*.json|CSV table (*.csv)|*.csv|PDF map (*.pdf)|*.pdf|"
    "PNG picture (*.png)|*.png|HTML handout (*.html)|*.html";

std::string exportPathFor(const std::string& path, int filterIndex) {
  for (std::string_view extension : kExtensions) {
    if (endsWithNoCase(path, extension)) return path;
  }
  // An index out of range takes the nearest entry: -1 gives ".json", 9 gives ".html".
  const auto index = static_cast<std::size_t>(
      std::clamp(filterIndex, 0, static_cast<int>(kExtensions.size()) - 1));
  return path + std::string(kExtensions[index]);
}

}  // namespace corv
