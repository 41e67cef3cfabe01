/*
 * Checks how a file dialog's name and filter index decide the export path, the shown name and the
 * poster paper. The functions have to agree: a name produced by nameForFilter passes through
 * exportPathFor unchanged, and kExportWildcard must list its filters in the order of the indexes.
 * Filters 0 to 4 are json, csv, pdf, png and html; 5 to 7 are PDF posters on a4, letter and a3.
 */
#include "shell/form/export_choice.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace corv {
namespace {

TEST(ExportPathFor, KeepsAnExportExtensionElseAddsTheChosenFilters) {
  // Indexes outside the list still give a path: -1 falls back to .json and 99 to .pdf.
  const struct {
    const char* chosen;
    int filter;
    const char* written;
  } cases[] = {
      {"/maps/sector.json", 0, "/maps/sector.json"},
      {"/maps/sector", 0, "/maps/sector.json"},
      {"/maps/sector", 1, "/maps/sector.csv"},
      {"/maps/sector", 3, "/maps/sector.png"},
      {"/maps/Sector.PDF", 1, "/maps/Sector.PDF"},
      {"/maps/sector.txt", 2, "/maps/sector.txt.pdf"},
      {"/maps/sector", -1, "/maps/sector.json"},
      {"/maps/sector", 4, "/maps/sector.html"},
      {"/maps/Handout.HTML", 0, "/maps/Handout.HTML"},
      {"/maps/sector", 7, "/maps/sector.pdf"},
      {"/maps/sector", 99, "/maps/sector.pdf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(exportPathFor(c.chosen, c.filter), c.written) << c.chosen;
}

TEST(NameForFilter, PickingATypeGivesTheNameItsExtension) {
  // Only a final export extension is swapped, so "map.v2.png" becomes "map.v2.json", while
  // "notes.txt" keeps its .txt and gains .pdf. An empty name stays empty instead of turning into a
  // bare extension.
  const struct {
    const char* shown;
    int filter;
    const char* renamed;
  } cases[] = {
      {"sampleMap.json", 1, "sampleMap.csv"},
      {"sampleMap.json", 2, "sampleMap.pdf"},
      {"sampleMap.csv", 3, "sampleMap.png"},
      {"Sector.PDF", 0, "Sector.json"},
      {"sector", 1, "sector.csv"},
      {"notes.txt", 2, "notes.txt.pdf"},
      {"map.v2.png", 0, "map.v2.json"},
      {".csv", 0, ".json"},
      {"", 1, ""},
      {"sampleMap.json", 5, "sampleMap.pdf"},
      {"sampleMap.pdf", 6, "sampleMap.pdf"},
  };
  for (const auto& c : cases) {
    const std::string renamed = nameForFilter(c.shown, c.filter);
    EXPECT_EQ(renamed, c.renamed) << c.shown;
    // What the dialog then shows is what is written, in the format its type names.
    if (!renamed.empty()) {
      EXPECT_EQ(exportPathFor(renamed, c.filter), renamed) << c.shown;
    }
  }
}

// Filter i of the dialog's list is the type the functions take filter index i for.
TEST(ExportWildcard, EachFilterShowsTheExtensionItsIndexGives) {
  std::vector<std::string> parts;
  std::stringstream wildcard(kExportWildcard);
  for (std::string part; std::getline(wildcard, part, '|');)
    parts.push_back(part);
  // Label and pattern alternate, so eight filters give 16 parts: filter i has its label at 2i and
  // its pattern at 2i + 1.
  ASSERT_EQ(parts.size(), 16u);
  for (int i = 0; i < 8; ++i) {
    const std::string& label = parts[static_cast<std::size_t>(2 * i)];
    std::string pattern = nameForFilter("x", i);  // "x.json" -> "*.json"
    pattern.front() = '*';
    EXPECT_EQ(parts[static_cast<std::size_t>(2 * i + 1)], pattern) << label;
    EXPECT_TRUE(label.ends_with(" (" + pattern + ")")) << label;
    // A label starts with "PDF poster" exactly when its index yields a paper, so inserting or
    // reordering a filter in just one place fails here.
    EXPECT_EQ(label.starts_with("PDF poster"), exportChoiceFor("x", i).posterPaper.has_value())
        << label;
  }
}

// A poster needs both a poster filter and a written name ending in .pdf. "/maps/sector" under
// filter 5 gains .pdf and is an a4 poster, but "/maps/sector.json" under the same filter stays
// plain JSON.
TEST(ExportChoiceFor, APosterFilterMakesAPdfNameAPosterOnItsPaper) {
  const struct {
    const char* chosen;
    int filter;
    const char* written;
    const char* paper;  // nullptr: the format of the written name's extension
  } cases[] = {
      {"/maps/sector", 5, "/maps/sector.pdf", "a4"},
      {"/maps/sector.pdf", 6, "/maps/sector.pdf", "letter"},
      {"/maps/Sector.PDF", 7, "/maps/Sector.PDF", "a3"},
      {"/maps/notes.txt", 5, "/maps/notes.txt.pdf", "a4"},
      // The one-page map's filter, or another format's, makes no poster of a PDF name.
      {"/maps/sector.pdf", 2, "/maps/sector.pdf", nullptr},
      {"/maps/sector", 2, "/maps/sector.pdf", nullptr},
      {"/maps/sector.pdf", 0, "/maps/sector.pdf", nullptr},
      // A name with another export extension keeps its format under a poster filter.
      {"/maps/sector.json", 5, "/maps/sector.json", nullptr},
      {"/maps/sector.PNG", 7, "/maps/sector.PNG", nullptr},
  };
  for (const auto& c : cases) {
    const ExportChoice choice = exportChoiceFor(c.chosen, c.filter);
    EXPECT_EQ(choice.path, c.written) << c.chosen << " " << c.filter;
    if (c.paper == nullptr) {
      EXPECT_FALSE(choice.posterPaper.has_value()) << c.chosen << " " << c.filter;
    } else {
      // ASSERT stops the test here, because the next line dereferences the optional.
      ASSERT_TRUE(choice.posterPaper.has_value()) << c.chosen << " " << c.filter;
      EXPECT_EQ(choice.posterPaper->name, c.paper) << c.chosen;
    }
  }
}

}  // namespace
}  // namespace corv
