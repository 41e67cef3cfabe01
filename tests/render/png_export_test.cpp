#include "render/png_export.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/error.h"
#include "render_test_support.h"

namespace corv {
namespace {

using testing::pixelAt;

constexpr const char* kHalfWhite =
    "<svg xmlns='http://www.w3.org/2000/svg' width='1949' height='974' viewBox='0 0 516 258'>"
    "<rect width='258' height='258' fill='#ffffff'/></svg>";

struct PngImage {
  explicit PngImage(const std::string& path)
      : surface(cairo_image_surface_create_from_png(path.c_str())) {}
  ~PngImage() { cairo_surface_destroy(surface); }
  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  cairo_surface_t* surface;
};

TEST(RenderSvgToPng, ScalesTheWholePictureToTheWidthOnBlack) {
  testing::TempDir dir;
  const std::string svg = dir.write("map.svg", kHalfWhite);
  renderSvgToPng(svg, dir.file("map.png"), 400);
  PngImage png(dir.file("map.png"));
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 400);
  EXPECT_EQ(png.height(), 200);  // 974 / 1949 * 400 = 199.9, rounded
  EXPECT_EQ(pixelAt(png.surface, 100, 100), 0xffffffu);
  EXPECT_EQ(pixelAt(png.surface, 300, 100), 0x000000u);
  EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"map.png", "map.svg"}));
}

TEST(RenderSvgToPng, LeavesAnEarlierImageAloneOnFailure) {
  testing::TempDir dir;
  const std::string svg = dir.write("map.svg", kHalfWhite);
  const std::string png = dir.write("map.png", "earlier");
  const std::string broken = dir.write("broken.svg", "<svg");
  const struct {
    std::string svg;
    int width;
    Error::Kind kind;
  } cases[] = {
      {broken, 100, Error::Kind::kMalformedInput},
      {dir.file("missing.svg"), 100, Error::Kind::kMalformedInput},
      {svg, 0, Error::Kind::kInvalidValue},
      {svg, 40000, Error::Kind::kInvalidValue},
  };
  for (const auto& c : cases) {
    try {
      renderSvgToPng(c.svg, png, c.width);
      ADD_FAILURE() << c.svg << " at " << c.width;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
    }
  }
  EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"broken.svg", "map.png", "map.svg"}));
  std::ifstream in(png);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
}

TEST(RenderSvgToPng, RefusesATallPictureWhoseHeightExceedsTheLimit) {
  testing::TempDir dir;
  const std::string svg =
      dir.write("tall.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1000'/>");
  EXPECT_THROW(renderSvgToPng(svg, dir.file("tall.png"), 100), Error);
  EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"tall.svg"}));
}

TEST(RenderSvgToPng, NamesTheImageItCannotWrite) {
  testing::TempDir dir;
  const std::string svg = dir.write("map.svg", kHalfWhite);
  const std::string png = dir.file("no-such-folder/map.png");
  try {
    renderSvgToPng(svg, png, 100);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kCannotWrite);
    EXPECT_EQ(e.file(), png);
  }
}

}  // namespace
}  // namespace corv
