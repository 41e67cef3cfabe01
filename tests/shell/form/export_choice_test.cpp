#include "shell/form/export_choice.h"

#include <gtest/gtest.h>

namespace corv {
namespace {

TEST(ExportPathFor, KeepsAnExportExtensionElseAddsTheChosenFilters) {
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
  };
  for (const auto& c : cases)
    EXPECT_EQ(exportPathFor(c.chosen, c.filter), c.written) << c.chosen;
}

TEST(NameForFilter, PickingATypeGivesTheNameItsExtension) {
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

}  // namespace
}  // namespace corv
