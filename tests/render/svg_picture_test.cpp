/*
 * Checks how an SVG picture gets its size, reports bad input, paints into an image, and is held in
 * a cache between paints. Pictures are parsed from memory or from a file, then painted through
 * renderToImage, and single pixels or whole pixel buffers are compared. Parsing and painting both
 * take a progress callback, and throwing from it is how a caller stops the work. The cache tests
 * paint their images themselves and hand them over with a key of width, height and scale, so they
 * check the cache's bookkeeping and its order of calls.
 */
#include "render/svg_picture.h"

#include <cairo.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "common/error.h"
#include "render/cached_picture.h"
#include "render/picture_image.h"
#include "render_test_support.h"

namespace corv {
namespace {

using testing::pixelAt;

// The attributes are spliced into a bare root element, and the name becomes the suffix of the
// generated test's name.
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

// Absolute units convert at 96 pixels an inch: 50.8 mm is 2 inches, hence 192. Only the last two
// numbers of a viewBox give a size, so the origin of -5 -5 leaves 40 x 10 unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSize,
    ::testing::Values(
        SizeCase{"Pixels", "width='1949' height='974' viewBox='0 0 516 258'", 1949, 974},
        SizeCase{"AbsoluteUnits", "width='50.8mm' height='1in'", 192, 96},
        SizeCase{"PercentTakesViewBox", "width='100%' height='100%' viewBox='0 0 30 20'", 30, 20},
        SizeCase{"ViewBoxAlone", "viewBox='-5 -5 40 10'", 40, 10}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(SvgPicture, RefusesPicturesItCannotReadOrSize) {
  // In order: text that does not parse, a root with no size at all, a zero width, and a percentage
  // that falls back on a viewBox of zero width.
  const char* refused[] = {
      "not an svg document",
      "<svg xmlns='http://www.w3.org/2000/svg'/>",
      "<svg xmlns='http://www.w3.org/2000/svg' width='0' height='10'/>",
      "<svg xmlns='http://www.w3.org/2000/svg' width='100%' viewBox='0 0 0 10'/>",
  };
  for (const char* text : refused) {
    try {
      SvgPicture::fromMemory(text, "the-picture");
      // Records the failure without leaving the loop, so the remaining texts are still tried.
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
  // The text ends inside the root's start tag, so this file opens but cannot be parsed, while the
  // other one was never created. Both must give the same kind of error with the full path.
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
  // At scale 2 the 40 x 20 picture covers 80 x 40 of the 120 x 60 image, leaving background to the
  // right and below.
  const SurfacePtr image = renderToImage(picture, 120, 60, 2.0);
  EXPECT_EQ(pixelAt(image.get(), 5, 5), 0xffffffu);     // the white square, scaled to 20 x 20
  EXPECT_EQ(pixelAt(image.get(), 25, 25), 0xff0000u);   // red beyond it
  EXPECT_EQ(pixelAt(image.get(), 79, 10), 0x00ff00u);   // the disc, inside the picture
  // The scaled disc has its centre at (90, 20) and radius 30, so it would cover this pixel too;
  // black here can only come from clipping at x = 80.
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
  // Counts pixels that are not black instead of comparing shapes, so the test does not depend on
  // exact glyph outlines or antialiasing.
  int lit = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      lit += pixelAt(image.get(), x, y) != 0;
  EXPECT_GT(lit, 1000);
}

TEST(RenderToImage, RefusesSizesAndScalesOutOfRange) {
  const auto picture = SvgPicture::fromMemory(kFixture, "fixture");
  // Each entry breaks one limit and keeps the other values valid, so a missing check cannot hide
  // behind another.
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

// A picture of `count` small squares in rows, each a drawing operation of its own.
std::string manySquares(int count) {
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'>";
  for (int i = 0; i < count; ++i) {
    // Squares sit on a 10-pixel grid, 100 to a row: i = 4321 lands at x = 210, y = 430. Positions
    // repeat after 10,000 squares.
    svg += fmt::format("<rect x='{}' y='{}' width='8' height='8' fill='#{:06x}'/>", i % 100 * 10,
                       i / 100 % 100 * 10, 0x102030 + i);
  }
  return svg + "</svg>";
}

// Unrelated to Error, so catching it shows that the callback's own exception comes out
// unconverted.
struct StopHere {};

TEST(SvgPicture, ParseHearsTheBytesReadAndStopsWhenItsProgressThrows) {
  testing::TempDir dir;
  // 5000 squares make more than 270,000 bytes, enough for the parse to need several reads.
  const std::string path = dir.write("big.svg", manySquares(5000));
  const auto length = std::filesystem::file_size(path);

  std::vector<std::uint64_t> heard;
  const auto picture = SvgPicture::fromFile(path, [&](std::uint64_t done, std::uint64_t total) {
    EXPECT_EQ(total, length);
    heard.push_back(done);
  });
  EXPECT_EQ(picture.width(), 1000);
  // An assertion that ends the test, because back() below must not be called on an empty vector.
  ASSERT_GT(heard.size(), 2u);
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
  EXPECT_EQ(heard.back(), length);  // the last read finds the end

  int calls = 0;
  EXPECT_THROW(SvgPicture::fromFile(path,
                                    [&](std::uint64_t, std::uint64_t) {
                                      // Throwing on the second call stops the parse midway, after
                                      // one report has already returned normally.
                                      if (++calls == 2) throw StopHere{};
                                    }),
               StopHere);
  EXPECT_EQ(calls, 2);  // no read after the stop
}

TEST(RenderToImage, PaintHearsItsOperationsAndStopsWhenItsProgressThrows) {
  const auto picture = SvgPicture::fromMemory(manySquares(2000), "squares");
  std::vector<std::uint64_t> heard;
  const SurfacePtr watched =
      renderToImage(picture, 500, 500, 0.5, [&](std::uint64_t done, std::uint64_t total) {
        // Painting reports a total of 0 throughout, unlike parsing, which reports the file's
        // length.
        EXPECT_EQ(total, 0u);
        heard.push_back(done);
      });
  // Watching the paint must not change its result, so the same paint without a callback has to
  // give identical pixels.
  EXPECT_EQ(testing::pixelsOf(watched.get()),
            testing::pixelsOf(renderToImage(picture, 500, 500, 0.5).get()));
  ASSERT_GT(heard.size(), 10u);
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));

  int calls = 0;
  EXPECT_THROW(renderToImage(picture, 500, 500, 0.5,
                             [&](std::uint64_t, std::uint64_t) {
                               ++calls;
                               throw StopHere{};
                             }),
               StopHere);
  EXPECT_EQ(calls, 1);
}

class CachedPictureTest : public ::testing::Test {
 protected:
  static std::shared_ptr<const SvgPicture> fixture() {
    return std::make_shared<const SvgPicture>(SvgPicture::fromMemory(kFixture, "fixture"));
  }
  static SurfacePtr imageFor(const SvgPicture& picture, CachedPicture::Key key) {
    return renderToImage(picture, key.width, key.height, key.scale);
  }

  // Both keys fit the 40 x 20 fixture exactly: 80 x 40 at scale 2 and 40 x 20 at scale 1.
  const CachedPicture::Key big_{80, 40, 2.0};
  const CachedPicture::Key small_{40, 20, 1.0};
};

TEST_F(CachedPictureTest, AsksOnceForEachSizeItHoldsNoImageFor) {
  const auto picture = fixture();
  CachedPicture cached(picture);
  EXPECT_EQ(cached.image(), nullptr);
  // needsPaint changes state: a true answer counts as the request, so the order of these calls
  // matters.
  EXPECT_TRUE(cached.needsPaint(big_));
  EXPECT_FALSE(cached.needsPaint(big_));  // asked already: a failed paint is not asked again

  EXPECT_TRUE(cached.accept(picture, big_, imageFor(*picture, big_)));
  EXPECT_EQ(cached.imageKey(), big_);
  EXPECT_FALSE(cached.needsPaint(big_));
  EXPECT_TRUE(cached.needsPaint(small_));  // the image held is kept until the new one comes
  EXPECT_EQ(cached.imageKey(), big_);
  EXPECT_FALSE(cached.needsPaint(big_));    // back to the size of the image held
  EXPECT_FALSE(cached.needsPaint(small_));  // still asked for
}

TEST_F(CachedPictureTest, ANewPictureDropsTheOldImageAndRefusesLatePaintsOfTheOld) {
  const auto old = fixture();
  CachedPicture cached(old);
  cached.accept(old, big_, imageFor(*old, big_));

  const auto blue = std::make_shared<const SvgPicture>(
      SvgPicture::fromMemory("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                             "<rect width='40' height='20' fill='#0000ff'/></svg>",
                             "blue"));
  // Picture, image and key are replaced together, so the new picture needs no paint at this size.
  cached.setPicture(blue, imageFor(*blue, small_), small_);
  // The old fixture is white at this pixel, so blue proves the image was exchanged.
  EXPECT_EQ(pixelAt(cached.image(), 5, 5), 0x0000ffu);
  EXPECT_FALSE(cached.needsPaint(small_));

  // Stands for a paint of the old picture that finishes after the change: it is turned down and
  // the held image keeps its key.
  EXPECT_FALSE(cached.accept(old, big_, imageFor(*old, big_)));
  EXPECT_EQ(cached.imageKey(), small_);

  // Without an image the cache becomes empty, and the size held for the blue picture must be asked
  // for again.
  cached.setPicture(old);
  EXPECT_EQ(cached.image(), nullptr);
  EXPECT_TRUE(cached.needsPaint(small_));
}

}  // namespace
}  // namespace corv
