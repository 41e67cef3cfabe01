#include "render/svg_picture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/error.h"
#include "render/cached_picture.h"
#include "render/picture_image.h"
#include "render_test_support.h"

namespace corv {
namespace {

using testing::pixelAt;

struct SizeCase {
  const char* name;
  const char* svgAttributes;
  double width;
  double height;
};

class PictureSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSize, ComesFromWidthAndHeightElseFromViewBox) {
  const SizeCase& c = GetParam();
  const auto picture = SvgPicture::fromMemory(
      std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + c.svgAttributes + "/>", "case");
  EXPECT_NEAR(picture.width(), c.width, 1e-4);
  EXPECT_NEAR(picture.height(), c.height, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSize,
    ::testing::Values(
        SizeCase{"Pixels", "width='1949' height='974' viewBox='0 0 516 258'", 1949, 974},
        SizeCase{"AbsoluteUnits", "width='50.8mm' height='1in'", 192, 96},
        SizeCase{"PercentTakesViewBox", "width='100%' height='100%' viewBox='0 0 30 20'", 30, 20},
        SizeCase{"ViewBoxAlone", "viewBox='-5 -5 40 10'", 40, 10}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(SvgPicture, RefusesPicturesItCannotReadOrSize) {
  const char* refused[] = {
      "not an svg document",
      "<svg xmlns='http://www.w3.org/2000/svg'/>",
      "<svg xmlns='http://www.w3.org/2000/svg' width='0' height='10'/>",
      "<svg xmlns='http://www.w3.org/2000/svg' width='100%' viewBox='0 0 0 10'/>",
  };
  for (const char* text : refused) {
    try {
      SvgPicture::fromMemory(text, "the-picture");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kMalformedInput) << text;
      EXPECT_EQ(e.file(), "the-picture") << text;
    }
  }
}

TEST(SvgPicture, NamesTheFileThatCannotBeRead) {
  testing::TempDir dir;
  const std::string missing = dir.file("missing.svg");
  const std::string broken = dir.write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'");
  for (const std::string& path : {missing, broken}) {
    try {
      SvgPicture::fromFile(path);
      ADD_FAILURE() << "accepted: " << path;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kMalformedInput);
      EXPECT_EQ(e.file(), path);
    }
  }
}

// A 40 x 20 picture, red, with a white square at its top-left corner and a green disc that
// overflows its right edge.
constexpr const char* kFixture =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
    "<rect width='40' height='20' fill='#ff0000'/>"
    "<rect width='10' height='10' fill='#ffffff'/>"
    "<circle cx='45' cy='10' r='15' fill='#00ff00'/>"
    "</svg>";

TEST(SvgPicture, PaintsScaledFromTheOriginAndClippedToItsRectangle) {
  const auto picture = SvgPicture::fromMemory(kFixture, "fixture");
  const SurfacePtr image = renderToImage(picture, 120, 60, 2.0);
  EXPECT_EQ(pixelAt(image.get(), 5, 5), 0xffffffu);     // the white square, scaled to 20 x 20
  EXPECT_EQ(pixelAt(image.get(), 25, 25), 0xff0000u);   // red beyond it
  EXPECT_EQ(pixelAt(image.get(), 79, 10), 0x00ff00u);   // the disc, inside the picture
  EXPECT_EQ(pixelAt(image.get(), 85, 10), 0x000000u);   // ... clipped at the picture's edge
  EXPECT_EQ(pixelAt(image.get(), 100, 50), 0x000000u);  // background of the image
  EXPECT_EQ(pixelAt(image.get(), 20, 45), 0x000000u);
}

TEST(SvgPicture, PaintsTexts) {
  const auto picture = SvgPicture::fromMemory(
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
      "<text x='10' y='80' font-family='DejaVu Sans' font-size='80' fill='#ffffff'>MW</text>"
      "</svg>",
      "text");
  const SurfacePtr image = renderToImage(picture, 200, 100, 1.0);
  int lit = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      lit += pixelAt(image.get(), x, y) != 0;
  EXPECT_GT(lit, 1000);
}

TEST(RenderToImage, RefusesSizesAndScalesOutOfRange) {
  const auto picture = SvgPicture::fromMemory(kFixture, "fixture");
  const struct {
    int width;
    int height;
    double scale;
  } refused[] = {{0, 10, 1}, {10, -1, 1}, {kMaxImageSide + 1, 10, 1}, {10, 10, 0}, {10, 10, -2}};
  for (const auto& c : refused) {
    EXPECT_THROW(renderToImage(picture, c.width, c.height, c.scale), Error)
        << c.width << "x" << c.height << " at " << c.scale;
  }
}

TEST(CachedPicture, PaintsAgainOnlyWhenSizeScaleOrPictureChange) {
  CachedPicture cached(SvgPicture::fromMemory(kFixture, "fixture"));
  cairo_surface_t* first = cached.image(80, 40, 2.0);
  EXPECT_EQ(testing::pixelsOf(first),
            testing::pixelsOf(renderToImage(cached.picture(), 80, 40, 2.0).get()));
  EXPECT_EQ(cached.image(80, 40, 2.0), first);
  EXPECT_EQ(cached.paintCount(), 1u);

  cached.image(40, 20, 1.0);
  EXPECT_EQ(cached.paintCount(), 2u);
  cached.image(40, 20, 0.5);
  EXPECT_EQ(cached.paintCount(), 3u);

  cached.setPicture(
      SvgPicture::fromMemory("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                             "<rect width='40' height='20' fill='#0000ff'/></svg>",
                             "blue"));
  EXPECT_EQ(pixelAt(cached.image(40, 20, 0.5), 5, 5), 0x0000ffu);
  EXPECT_EQ(cached.paintCount(), 4u);
}

TEST(CachedPicture, KeepsNoImageAfterAFailedPaint) {
  CachedPicture cached(SvgPicture::fromMemory(kFixture, "fixture"));
  cached.image(40, 20, 1.0);
  EXPECT_THROW(cached.image(0, 20, 1.0), Error);
  cached.image(40, 20, 1.0);
  EXPECT_EQ(cached.paintCount(), 2u);
}

}  // namespace
}  // namespace corv
