// The PNG export: the scene painted as librsvg paints the map file, and its file handling.
#include "render/png_export.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "map/make_map.h"
#include "render/cairo_output.h"
#include "render/density/density_pyramid.h"
#include "render/scene_index.h"
#include "render/scene_painter.h"
#include "render/svg_picture.h"
#include "render_test_support.h"
#include "routes/route_layer.h"
#include "stars/sector.h"
#include "support/systems.h"

namespace corv {
namespace {

struct PngImage {
  explicit PngImage(const std::string& path)
      : surface(cairo_image_surface_create_from_png(path.c_str())) {}
  ~PngImage() { cairo_surface_destroy(surface); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  cairo_surface_t* surface;
};

// A seeded sector written as a map file, with its scene.
struct Drawn {
  Drawn(std::int64_t maxX, std::int64_t maxY, double density) {
    params = testing::box(maxX, maxY, -9, 10, density);
    params.filename = dir.file("map.svg");
    MersenneSource random(7);
    std::ostringstream ignored;
    std::vector<StarSystem> systems = createSystems(params, random, ignored);
    scene = drawSectorMap(params, systems, findJumps(systems), ignored);
  }
  testing::TempDir dir;
  MapParameters params;
  Scene scene;
};

// Where the painter places the texts of `scene` in a picture `width` pixels wide.
SceneLabels placedInPicture(const Scene& scene, int width) {
  const MapFrame frame = mapFrameOf(scene);
  const ViewSize size{width, pngHeightFor(frame.pictureWidth, frame.pictureHeight, width, "x")};
  const SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
  const SceneIndex index(scene);
  ScenePainter painter;
  cairo_t* cr = cairo_create(image.get());
  painter.paint(cr, scene, index, {fitView(frame, size).transform, size, {}, {}});
  cairo_destroy(cr);
  return painter.lastFrame().placed;
}

void writePng(const Scene& scene, const std::string& path, int width,
              const ProgressFn& progress = {}) {
  OutputFile out(path);
  writeScenePng(scene, nullptr, out, width, progress);
  out.commit();
}

// The export against librsvg's painting of the map file at the same size, texts included (moved
// where the painter placed them away from each other):
// averaged over 3 x 3 blocks (glyphs are rasterised differently, see scene_painter_test.cpp)
// the two agree closely, on a square map and on a wide one with a larger text scale.
TEST(WriteScenePng, MatchesLibrsvgPaintingTheMapFile) {
  const struct {
    std::int64_t maxX, maxY;
    double density;
    int width;
  } cases[] = {{20, 20, 0.01, 840}, {30, 13, 0.02, 1240}};
  for (const auto& c : cases) {
    const Drawn drawn(c.maxX, c.maxY, c.density);
    writePng(drawn.scene, drawn.dir.file("map.png"), c.width);
    const PngImage png(drawn.dir.file("map.png"));
    ASSERT_TRUE(png.ok());
    const SvgPicture picture = SvgPicture::fromMemory(
        testing::withPlacedTexts(testing::readFile(drawn.params.filename), drawn.scene,
                                 placedInPicture(drawn.scene, c.width)),
        "placed");
    EXPECT_EQ(png.width(), c.width);
    EXPECT_EQ(png.height(), pngHeightFor(picture.width(), picture.height(), c.width, "x"));
    const SurfacePtr expected =
        renderToImage(picture, png.width(), png.height(), c.width / picture.width());
    EXPECT_GE(testing::psnr(testing::blocks(expected.get(), 3).get(),
                            testing::blocks(png.surface, 3).get()),
              30)
        << c.maxX << " x " << c.maxY;
  }
}

// A route is painted as the map file's layer "route" draws it: the export matches librsvg's
// painting of the map with the route, the route's colour lies along its line, and away from the
// route the picture is the one without it.
TEST(WriteScenePng, DrawsARouteAsTheMapFileDoes) {
  testing::TempDir dir;
  MapParameters params = testing::box(20, 20, -9, 10, 0.01);
  params.filename = dir.file("map.svg");
  MersenneSource random(7);
  std::ostringstream ignored;
  std::vector<StarSystem> systems = createSystems(params, random, ignored);
  ASSERT_GE(systems.size(), 3u);
  Route route;
  for (std::uint32_t stop : {0u, 1u, 2u})
    route.stops.push_back({stop, 0, 0});
  std::vector<Point> line;
  OutputFile map(params.filename);
  const Scene scene =
      drawSectorMapTo(map, params, systems, findJumps(systems), ignored, {}, [&](TextSink& out) {
        line = routePoints(route, systems);
        writeRouteLayer(out, line);
      });
  map.commit();
  constexpr int kWidth = 840;
  const auto writeWith = [&](const std::string& name, const std::vector<Point>* drawn) {
    OutputFile out(dir.file(name));
    writeScenePng(scene, nullptr, out, kWidth, {}, drawn);
    out.commit();
  };
  writeWith("with.png", &line);
  writeWith("none.png", nullptr);
  const PngImage with(dir.file("with.png"));
  const PngImage none(dir.file("none.png"));
  ASSERT_TRUE(with.ok() && none.ok());

  const SvgPicture picture =
      SvgPicture::fromMemory(testing::withPlacedTexts(testing::readFile(params.filename), scene,
                                                      placedInPicture(scene, kWidth)),
                             "placed");
  const double scale = kWidth / picture.width();
  const SurfacePtr expected = renderToImage(picture, with.width(), with.height(), scale);
  EXPECT_GE(testing::psnr(testing::blocks(expected.get(), 3).get(),
                          testing::blocks(with.surface, 3).get()),
            30);

  const double pixelsPerUnit = scale;  // the picture is as wide as the map, in layout units
  const Point middle{(line[0].x + line[1].x) / 2 * pixelsPerUnit,
                     (line[0].y + line[1].y) / 2 * pixelsPerUnit};
  const auto x = static_cast<int>(middle.x);
  const auto y = static_cast<int>(middle.y);
  EXPECT_EQ(testing::pixelAt(with.surface, x, y), 0xff8c00u);
  EXPECT_NE(testing::pixelAt(none.surface, x, y), 0xff8c00u);

  // Outside the box around the stops and their rings, not a pixel changed.
  const double reach = (kRouteRingRadius + kRouteRingWidth) * pixelsPerUnit + 2;
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const Point& p : line) {
    left = std::min(left, p.x * pixelsPerUnit - reach);
    right = std::max(right, p.x * pixelsPerUnit + reach);
    top = std::min(top, p.y * pixelsPerUnit - reach);
    bottom = std::max(bottom, p.y * pixelsPerUnit + reach);
  }
  std::size_t changed = 0;
  std::size_t outside = 0;
  for (int py = 0; py < with.height(); ++py) {
    for (int px = 0; px < with.width(); ++px) {
      if (px >= left && px <= right && py >= top && py <= bottom) continue;
      ++outside;
      if (testing::pixelAt(with.surface, px, py) != testing::pixelAt(none.surface, px, py))
        ++changed;
    }
  }
  EXPECT_GT(outside, 0u);
  EXPECT_EQ(changed, 0u);
}

TEST(WriteScenePng, RefusesSizesItCannotMakeAndLeavesAnEarlierFile) {
  const Drawn drawn(20, 20, 0.004);
  const std::string png = drawn.dir.write("map.png", "earlier");
  for (const int width : {0, -5, kMaxImageSide + 1}) {
    try {
      writePng(drawn.scene, png, width);
      ADD_FAILURE() << width;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue) << e.what();
      EXPECT_EQ(e.file(), png);
    }
  }
  EXPECT_EQ(testing::readFile(png), "earlier");
  // A map 1000 times taller than wide cannot be 100 pixels wide.
  EXPECT_THROW(pngHeightFor(1, 1000, 100, png), Error);
  EXPECT_EQ(pngHeightFor(1949, 974, 400, png), 200);  // 199.9, rounded
}

// Reports come often enough for a cancel to take effect soon: the painting, then at least every
// CairoOutput::kReportBytes of the file (a few kilobytes of slack for cairo's own chunks). A
// report that throws stops the export and nothing is written.
TEST(WriteScenePng, ReportsAsItWritesAndStopsWhenAReportThrows) {
  const Drawn drawn(40, 40, 0.02);
  std::vector<std::uint64_t> bytes;
  writePng(drawn.scene, drawn.dir.file("map.png"), 3000,
           [&](std::uint64_t done, std::uint64_t total) {
             if (total == 0) bytes.push_back(done);
           });
  const std::uint64_t size = testing::readFile(drawn.dir / "map.png").size();
  ASSERT_GT(size, 4 * CairoOutput::kReportBytes);
  ASSERT_FALSE(bytes.empty());
  std::uint64_t previous = 0;
  for (const std::uint64_t b : bytes) {
    EXPECT_LE(b - previous, CairoOutput::kReportBytes + 16384);
    previous = b;
  }
  EXPECT_LE(size - previous, CairoOutput::kReportBytes + 16384);

  const auto stop = [](std::uint64_t, std::uint64_t total) {
    if (total == 0) throw Error(Error::Kind::kCancelled, "cancelled", {}, {});
  };
  EXPECT_THROW(writePng(drawn.scene, drawn.dir.file("stopped.png"), 3000, stop), Error);
  EXPECT_FALSE(std::filesystem::exists(drawn.dir / "stopped.png"));
}

// A map with more stars than a large view has pixels: 100 x 100 cells of 150 layout units, 27
// stars at random in each.
Scene crowdedScene() {
  Scene scene;
  scene.maxX = 100;
  scene.maxY = 100;
  scene.types.push_back({"M0", 0.3, {{{255, 160, 80}, {255, 180, 120}, {255, 220, 200}}}, false});
  std::mt19937 random(3);
  std::uniform_real_distribution<double> within(0, 150);
  const SceneStar star{0, 0, 0};
  for (int x = 0; x < 100; ++x) {
    for (int y = 0; y < 100; ++y) {
      for (int k = 0; k < 27; ++k) {
        const Point at{75 + x * 150 + within(random), 75 + y * 150 + within(random)};
        scene.addSystem(at, at, {}, "", {&star, 1});
      }
    }
  }
  return scene;
}

// The painter's frame of `scene` fitted `width` pixels wide, from `density` when given.
std::vector<std::uint32_t> paintedPixels(const Scene& scene, int width,
                                         const DensityPyramid* density, bool* fromDensity) {
  const MapFrame frame = mapFrameOf(scene);
  const ViewSize size{width, pngHeightFor(frame.pictureWidth, frame.pictureHeight, width, "x")};
  const SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
  const SceneIndex index(scene);
  ScenePainter painter;
  PaintRequest request{fitView(frame, size).transform, size, {}, {}};
  request.density = density;
  cairo_t* cr = cairo_create(image.get());
  painter.paint(cr, scene, index, request);
  cairo_destroy(cr);
  *fromDensity = painter.lastFrame().density;
  return testing::pixelsOf(image.get());
}

// A picture with more stars than pixels is painted from the map's density picture, as the
// window's view at that scale is; a larger picture of the same map, where the stars are dots
// again, and any picture of a small map are painted star by star as ever.
TEST(WriteScenePng, PaintsPicturesDenserThanTheirPixelsFromTheDensityPicture) {
  const Scene crowded = crowdedScene();
  ASSERT_TRUE(DensityPyramid::worthMaking(crowded));
  const DensityPyramid pyramid(crowded);
  const Drawn small(20, 20, 0.01);
  const struct {
    const Scene* scene;
    int width;
    bool dense;
  } cases[] = {{&crowded, 400, true}, {&crowded, 1200, false}, {&small.scene, 300, false}};
  testing::TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.file("map.png");
    writePng(*c.scene, path, c.width);
    const PngImage png(path);
    ASSERT_TRUE(png.ok());
    bool fromDensity = false;
    const auto expected =
        paintedPixels(*c.scene, c.width, c.dense ? &pyramid : nullptr, &fromDensity);
    EXPECT_EQ(fromDensity, c.dense) << c.width;
    EXPECT_TRUE(testing::pixelsOf(png.surface) == expected) << c.width;
  }
  // A cancel that comes while the density picture is made stops the export: the first two
  // reports come before it, while the image and the index are made.
  int reports = 0;
  const auto stopInPicture = [&reports](std::uint64_t, std::uint64_t) {
    if (++reports == 3) throw Error(Error::Kind::kCancelled, "cancelled", {}, {});
  };
  EXPECT_THROW(writePng(crowded, dir.file("stopped.png"), 400, stopInPicture), Error);
  EXPECT_EQ(reports, 3);
  EXPECT_FALSE(std::filesystem::exists(dir.file("stopped.png")));
}

}  // namespace
}  // namespace corv
