/*
 * Turns the save dialog's answer, a path and a filter index, into the file to write and, for a
 * poster, its paper. All three functions look the index up in one table and recognise a name's
 * extension through the same case-blind search, so the name shown and the path written follow the
 * same rules.
 */
#include "shell/form/export_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace corv {
namespace {

// One entry of the dialog's filter list.
struct ExportFilter {
  std::string_view extension;
  std::string_view posterPaper;  // the paper's name for a poster; empty for any other format
};

// Must keep the order of kExportWildcard, as the dialog's index selects the entry: 5 is the A4
// poster.
constexpr std::array<ExportFilter, 8> kFilters = {{
    {".json", ""},
    {".csv", ""},
    {".pdf", ""},
    {".png", ""},
    {".html", ""},
    {".pdf", "a4"},
    {".pdf", "letter"},
    {".pdf", "a3"},
}};

bool endsWithNoCase(std::string_view text, std::string_view end) {
  // The size test comes first, so the subtraction never reaches before the start of `text`.
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

const ExportFilter& filterOf(int filterIndex) {
  // An index out of range takes the nearest entry: -1 gives JSON, 99 the A3 poster.
  return kFilters[static_cast<std::size_t>(
      std::clamp(filterIndex, 0, static_cast<int>(kFilters.size()) - 1))];
}

// The length of the export extension `name` ends in; 0 when it ends in none.
std::size_t exportExtensionLength(std::string_view name) {
  for (const ExportFilter& filter : kFilters) {
    if (endsWithNoCase(name, filter.extension)) return filter.extension.size();
  }
  return 0;
}

}  // namespace

const char* const kExportWildcard =
    "JSON sector (*.json)|*.json|CSV table (*.csv)|*.csv|PDF map (*.pdf)|*.pdf|"
    "PNG picture (*.png)|*.png|HTML handout (*.html)|*.html|"
    "PDF poster, A4 pages (*.pdf)|*.pdf|PDF poster, Letter pages (*.pdf)|*.pdf|"
    "PDF poster, A3 pages (*.pdf)|*.pdf";

std::string exportPathFor(const std::string& path, int filterIndex) {
  if (exportExtensionLength(path) > 0) return path;
  return path + std::string(filterOf(filterIndex).extension);
}

std::string nameForFilter(const std::string& name, int filterIndex) {
  if (name.empty()) return name;
  // "Map.PNG" with filter 1 loses four characters and becomes "Map.csv".
  return name.substr(0, name.size() - exportExtensionLength(name)) +
         std::string(filterOf(filterIndex).extension);
}

ExportChoice exportChoiceFor(const std::string& path, int filterIndex) {
  ExportChoice choice{exportPathFor(path, filterIndex), std::nullopt};
  const ExportFilter& filter = filterOf(filterIndex);
  if (!filter.posterPaper.empty() && endsWithNoCase(choice.path, ".pdf")) {
    choice.posterPaper = paperNamed(filter.posterPaper);
  }
  return choice;
}

}  // namespace corv
