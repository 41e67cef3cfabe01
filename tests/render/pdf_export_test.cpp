#include "render/pdf_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/output_file.h"
#include "support/process.h"

namespace corv {
namespace {

TEST(RenderSvgToPdf, WritesAWholeDocumentWithoutCommitting) {
  testing::TempDir dir;
  const std::string svg = dir.write(
      "map.svg",
      "<svg xmlns='http://www.w3.org/2000/svg' width='378' height='189' viewBox='0 0 100 50'>"
      "<rect width='100' height='50'/><text x='10' y='20' font-size='8' fill='white'>S000</text>"
      "</svg>");
  {
    OutputFile out(dir.file("map.pdf"));
    renderSvgToPdf(svg, out);
    EXPECT_FALSE(std::filesystem::exists(dir / "map.pdf"));  // nothing shows before the commit
  }
  EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"map.svg"});

  OutputFile out(dir.file("map.pdf"));
  renderSvgToPdf(svg, out);
  out.commit();
  const std::string pdf = testing::readFile(dir / "map.pdf");
  EXPECT_TRUE(pdf.starts_with("%PDF-1.")) << pdf.substr(0, 20);
  EXPECT_NE(pdf.rfind("%%EOF"), std::string::npos);
}

TEST(RenderSvgToPdf, RefusesAPictureItCannotRead) {
  testing::TempDir dir;
  for (const std::string& svg : {dir.write("broken.svg", "<svg"), dir.file("missing.svg")}) {
    OutputFile out(dir.file("map.pdf"));
    try {
      renderSvgToPdf(svg, out);
      ADD_FAILURE() << svg;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kMalformedInput) << e.what();
      EXPECT_EQ(e.file(), svg);
    }
  }
}

}  // namespace
}  // namespace corv
