/*
 * Checks that an export path's extension picks the format whatever its case, and that other paths
 * raise an error holding the path and the accepted extensions.
 */
#include "run/export_format.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace corv {
namespace {

TEST(ExportFormatFor, ChoosesByTheExtensionInAnyCase) {
  EXPECT_EQ(exportFormatFor("sector.json"), ExportFormat::kJson);
  EXPECT_EQ(exportFormatFor("out/Sector.CSV"), ExportFormat::kCsv);
  EXPECT_EQ(exportFormatFor("map.Pdf"), ExportFormat::kPdf);
  EXPECT_EQ(exportFormatFor("a.b/map.png"), ExportFormat::kPng);
  EXPECT_EQ(exportFormatFor("handout.HTML"), ExportFormat::kHtml);
}

TEST(ExportFormatFor, RefusesOtherExtensionsNamingTheOnesThatWork) {
  // The last extension of the file name decides: a dot in a folder name does not count, and a bare
  // ".json" is a name without an extension.
  for (const char* path : {"map.svg", "sector", "sector.json.txt", "dir.json/sector", ".json"}) {
    try {
      exportFormatFor(path);
      ADD_FAILURE() << path;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
      EXPECT_EQ(e.value(), path);
      EXPECT_NE(e.message().find(".json, .csv, .pdf, .png or .html"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace corv
