// The density picture: sums by cell, light that grows with the density, and a view of two
// clusters and a void that reads as such, drawn star by star again where stars are few.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "render/density/density_pyramid.h"
#include "render/density/density_sums.h"
#include "render/density/density_tone.h"
#include "render/scene_index.h"
#include "render/scene_painter.h"
#include "render_test_support.h"

namespace corv {
namespace {

using testing::pixelsOf;

TEST(DensitySums, CountsStarsAndColoursByCellAndAddsThemUpLevelByLevel) {
  DensitySums sums(10, 3, 2);
  sums.addStar({5, 5}, 0xff2010);
  sums.addStar({9.9, 0}, 0x000102);
  sums.addStar({25, 15}, 0x0a0b0c);
  sums.addStar({30, 5}, 0xffffff);    // past the last column
  sums.addStar({-0.1, 5}, 0xffffff);  // before the first
  sums.addStar({NAN, 5}, 0xffffff);
  EXPECT_EQ(sums.at(0, 0).stars, 2u);
  EXPECT_EQ(sums.at(0, 0).red, 0xffu);
  EXPECT_EQ(sums.at(0, 0).green, 0x21u);
  EXPECT_EQ(sums.at(0, 0).blue, 0x12u);
  EXPECT_EQ(sums.at(2, 1).stars, 1u);
  EXPECT_EQ(sums.at(1, 0).stars + sums.at(1, 1).stars + sums.at(2, 0).stars, 0u);

  const DensitySums half = sums.halved();
  EXPECT_EQ(half.side(), 20);
  ASSERT_EQ(half.columns(), 2);  // the odd third column is half of the second new one
  ASSERT_EQ(half.rows(), 1);
  EXPECT_EQ(half.at(0, 0).stars, 2u);
  EXPECT_EQ(half.at(1, 0).stars, 1u);
  EXPECT_EQ(half.at(1, 0).blue, 0x0cu);
}

TEST(DensitySums, ShareALinesLengthAmongTheCellsItCrosses) {
  DensitySums sums(10, 4, 4);
  sums.addLine({0, 5}, {40, 5});    // along the first row
  sums.addLine({35, 0}, {35, 60});  // down the last column, half of it past the grid
  for (int column = 0; column < 3; ++column)
    EXPECT_NEAR(sums.at(column, 0).line, 10, 1e-4);
  EXPECT_NEAR(sums.at(3, 0).line, 20, 1e-4);
  EXPECT_NEAR(sums.at(3, 3).line, 10, 1e-4);
  double total = 0;
  for (const DensityCell& cell : sums.cells())
    total += cell.line;
  EXPECT_NEAR(total, 80, 1e-3);
}

TEST(DensityTone, LightGrowsWithTheDensityFromNothingToFull) {
  DensitySums sums(1, 100, 1);
  for (int i = 0; i < 100; ++i) {
    for (int k = 0; k < i % 10; ++k)
      sums.addStar({i + 0.5, 0.5}, 0xffa050);
    sums.addLine({i + 0.0, 0.5}, {i + 0.5 + i % 3, 0.5});
  }
  const DensityTone tone = toneOf(sums, 1);
  EXPECT_LT(tone.starKnee, tone.starFull);
  EXPECT_EQ(starBrightness(0, tone), 0);
  EXPECT_EQ(webOpacity(0, tone), 0);
  EXPECT_EQ(starBrightness(tone.starFull, tone), 1);
  EXPECT_DOUBLE_EQ(webOpacity(100 * tone.lineFull, tone), kWebOpacity);
  double before = 0;
  for (double density = tone.starFull / 64; density < tone.starFull; density *= 1.5) {
    const double now = starBrightness(density, tone);
    EXPECT_GT(now, before) << density;
    before = now;
  }
  // A cell's light: premultiplied, brighter with more stars of the same colour; its web fainter
  // than its stars can be.
  DensityCell few{0xff, 0xa0, 0x50, 1, 0};
  DensityCell many{0xff * 4, 0xa0 * 4, 0x50 * 4, 4, 40};
  const std::uint32_t dim = starLight(few, 1, tone);
  const std::uint32_t bright = starLight(many, 1, tone);
  EXPECT_GT(bright >> 24, dim >> 24);
  EXPECT_GT((bright >> 16) & 0xff, (dim >> 16) & 0xff);
  EXPECT_LE((bright >> 16) & 0xff, bright >> 24);
  EXPECT_EQ(starLight(DensityCell{}, 1, tone), 0u);
  EXPECT_EQ(webLight(few, 1, 1, tone), 0);
  EXPECT_GT(webLight(many, 1, 1, tone), 0);
  EXPECT_LE(webLight(many, 1, 1, tone), std::lround(255 * kWebOpacity));
}

// A sector of 100 x 100 cells: one star a cell across it, none in a void, and two clusters of
// 3000 stars each.
struct TwoClusters {
  static constexpr Point kClusterA{25 * 150 + 75, 25 * 150 + 75};
  static constexpr Point kClusterB{75 * 150 + 75, 60 * 150 + 75};
  static constexpr Point kVoid{50 * 150 + 75, 80 * 150 + 75};

  TwoClusters() {
    scene.maxX = 100;
    scene.maxY = 100;
    scene.types.push_back({"M0", 0.3, {{{255, 160, 80}, {255, 180, 120}, {255, 220, 200}}}, false});
    std::mt19937 random(5);
    std::uniform_real_distribution<double> within(0, 150);
    std::normal_distribution<double> spread(0, 300);
    const auto add = [&](Point at) {
      const SceneStar star{0, 0, 0};
      scene.addSystem(at, at, {}, "", {&star, 1});
    };
    for (int x = 0; x < 100; ++x) {
      for (int y = 0; y < 100; ++y) {
        const Point at{75 + x * 150 + within(random), 75 + y * 150 + within(random)};
        if (std::hypot(at.x - kVoid.x, at.y - kVoid.y) > 1500) add(at);
      }
    }
    for (const Point centre : {kClusterA, kClusterB})
      for (int i = 0; i < 3000; ++i)
        add({centre.x + spread(random), centre.y + spread(random)});
  }

  Scene scene;
};

class DensityView : public ::testing::Test {
 protected:
  DensityView() : index_(map_.scene), pyramid_(map_.scene) {}

  // The view's image, painted from the pyramid when `dense`.
  SurfacePtr paint(const ViewTransform& view, bool dense) {
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size_.width, size_.height));
    cairo_t* cr = cairo_create(image.get());
    PaintRequest request{view, size_, {}, {}};
    request.density = dense ? &pyramid_ : nullptr;
    painter_.paint(cr, map_.scene, index_, request);
    cairo_destroy(cr);
    return image;
  }

  // The sum of the channels around the view point of `at`, over 5 x 5 pixels.
  static double lightAround(cairo_surface_t* image, const ViewTransform& view, Point at) {
    const Point centre = view.toView(at);
    double sum = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const std::uint32_t pixel = testing::pixelAt(image, static_cast<int>(centre.x) + dx,
                                                     static_cast<int>(centre.y) + dy);
        sum += (pixel >> 16) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
      }
    }
    return sum / 25;
  }

  TwoClusters map_;
  SceneIndex index_;
  DensityPyramid pyramid_;
  ScenePainter painter_;
  ViewSize size_{200, 200};
};

TEST_F(DensityView, ShowsTheClustersBrightestTheFieldDimmerAndTheVoidDark) {
  const ViewTransform fit = fitView(mapFrameOf(map_.scene), size_).transform;
  ASSERT_TRUE(pyramid_.shows(fit.scale));
  const SurfacePtr image = paint(fit, true);
  EXPECT_TRUE(painter_.lastFrame().density);
  EXPECT_EQ(painter_.lastFrame().dots, 0u);
  const double field = lightAround(image.get(), fit, {20 * 150, 70 * 150});
  const double a = lightAround(image.get(), fit, TwoClusters::kClusterA);
  const double b = lightAround(image.get(), fit, TwoClusters::kClusterB);
  const double empty = lightAround(image.get(), fit, TwoClusters::kVoid);
  EXPECT_GT(a, 1.5 * field);
  EXPECT_GT(b, 1.5 * field);
  EXPECT_GT(field, 2 * empty);
  // The void holds the grid's even tint and nothing else.
  EXPECT_LT(empty, 3 * 20);
  // Not a saturated field: the field is well below white.
  EXPECT_LT(field, 0.8 * 3 * 255);
}

TEST_F(DensityView, LeavesViewsWhereStarsAreFewToTheExactPainter) {
  const MapFrame frame = mapFrameOf(map_.scene);
  const ViewState fit = fitView(frame, size_);
  const ViewTransform close =
      zoomView(fit, frame, size_, 4, {100, 100}).transform;  // about 19 layout units a pixel
  ASSERT_FALSE(pyramid_.shows(close.scale));
  const auto exact = pixelsOf(paint(close, false).get());
  const auto withPicture = pixelsOf(paint(close, true).get());
  EXPECT_FALSE(painter_.lastFrame().density);
  EXPECT_GT(painter_.lastFrame().dots + painter_.lastFrame().systems, 0u);
  EXPECT_EQ(withPicture, exact);
}

TEST(DensityPyramid, IsWorthMakingOnlyForMapsDenserThanALargeViewsPixels) {
  TwoClusters small;
  EXPECT_FALSE(DensityPyramid::worthMaking(small.scene));
}

TEST(DensityPyramid, StopsWhenItsPollThrows) {
  TwoClusters map;
  int polls = 0;
  struct Stop {};
  EXPECT_THROW(DensityPyramid(map.scene,
                              [&polls] {
                                if (++polls == 2) throw Stop{};
                              }),
               Stop);
}

}  // namespace
}  // namespace corv
