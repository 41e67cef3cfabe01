/*
 * Checks the path exportPathFor writes to: a known export extension is kept in any letter case,
 * otherwise the filter's extension is appended.
 */
#include "shell/export_choice.h"

#include <gtest/gtest.h>

namespace corv {
namespace {

TEST(ExportPathFor, KeepsAnExportExtensionElseAddsTheChosenFilters) {
  // An unknown extension stays part of the name, so "sector.txt" under filter 2 becomes
  // "sector.txt.pdf". Filter -1, no valid index, falls back to .json.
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

}  // namespace
}  // namespace corv
