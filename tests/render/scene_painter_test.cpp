// The painter against librsvg, and what each layer and level of detail draws.
#include "render/scene_painter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "map/make_map.h"
#include "map/scene_build.h"
#include "render/picture_image.h"
#include "render/svg_picture.h"
#include "render_test_support.h"
#include "stars/sector.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::blocks;
using testing::pixelAt;
using testing::psnr;
using testing::TempDir;

SurfacePtr newImage(ViewSize size) {
  return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
}

FrameStats paintInto(cairo_surface_t* image, const Scene& scene, const PaintRequest& request) {
  const SceneIndex index(scene);
  ScenePainter painter;
  cairo_t* cr = cairo_create(image);
  painter.paint(cr, scene, index, request);
  cairo_destroy(cr);
  return painter.lastFrame();
}

// A seeded sector drawn as a map file and a scene.
struct Drawn {
  explicit Drawn(const MapParameters& p) : params(p) {
    params.filename = dir.file("map.svg");
    MersenneSource random(11);
    std::ostringstream ignored;
    std::vector<StarSystem> systems = createSystems(params, random, ignored);
    scene = drawSectorMap(params, systems, findJumps(systems), ignored);
  }

  TempDir dir;
  MapParameters params;
  Scene scene;
};

// The map file as librsvg paints it fitted into a view of `size`: scaled as large as the view
// holds and centred. (A page widened for a long name has proportions that no whole number of
// pixels keeps, so the picture does not always fill the view.)
SurfacePtr librsvgFitted(const SvgPicture& picture, ViewSize size) {
  const double scale = std::min(size.width / picture.width(), size.height / picture.height());
  SurfacePtr image = newImage(size);
  cairo_t* cr = cairo_create(image.get());
  cairo_translate(cr, (size.width - picture.width() * scale) / 2,
                  (size.height - picture.height() * scale) / 2);
  picture.render(cr, scale);
  cairo_destroy(cr);
  cairo_surface_flush(image.get());
  return image;
}

struct ComparisonCase {
  const char* name;
  MapParameters params;
  int width;  // of the fitted picture, which must make its height a whole number of pixels
};

MapParameters comparisonParams(std::int64_t maxX, std::int64_t maxY, double density, double scale) {
  MapParameters p = testing::box(maxX, maxY, -9, 10, density);
  p.scale = scale;
  return p;
}

// Texts are compared apart from the shapes. librsvg lays them out with Pango, the painter with
// cairo's own text calls; the two rasterise glyphs differently (hinting, advances rounded to
// pixels), which on a map with many labels costs ten dB or more although every label stands in
// its place. So every shape (grid, jump lines, star symbols) is compared at full resolution with
// the texts taken out of both pictures; and the texts are required to be where the file has
// them, or where the painter placed them away from other texts (the file with its texts moved
// there): averaged over 3 x 3 pixel blocks, which evens out glyph rasterisation but not a label
// in the wrong place, painting them must bring the picture at least 6 dB closer to librsvg's
// than leaving them out (it brings about 10).
TEST(ScenePainter, FittedFrameMatchesLibrsvgOfTheMapFile) {
  const ComparisonCase cases[] = {
      {"default sector", comparisonParams(20, 20, 0.004, 1), 800},
      {"crowded", comparisonParams(20, 20, 0.03, 1), 800},
      // 31 x 14 cells with the margins: 1240 pixels wide makes it 560 high, no fraction.
      {"wide, larger text scale", comparisonParams(30, 13, 0.02, 1.5), 1240},
  };
  for (const ComparisonCase& c : cases) {
    const Drawn drawn(c.params);
    const std::string svg = testing::readFile(drawn.params.filename);
    const SvgPicture picture = SvgPicture::fromFile(drawn.params.filename);
    const double fit = c.width / picture.width();
    const ViewSize size{c.width, static_cast<int>(picture.height() * fit)};
    PaintRequest request{fitView(mapFrameOf(drawn.scene), size).transform, size, {}, {}};

    const std::string shapesOnly =
        std::regex_replace(svg, std::regex("<text[^>]*>[^<]*</text>"), "");
    ASSERT_LT(shapesOnly.size(), svg.size()) << c.name;
    const SurfacePtr expectedShapes =
        librsvgFitted(SvgPicture::fromMemory(shapesOnly, "shapes"), size);
    const SurfacePtr shapes = newImage(size);
    request.layers.names = request.layers.zLabels = request.layers.distances = false;
    paintInto(shapes.get(), drawn.scene, request);
    EXPECT_GE(psnr(expectedShapes.get(), shapes.get()), 40) << c.name;

    const SurfacePtr all = newImage(size);
    request.layers = {};
    const FrameStats stats = paintInto(all.get(), drawn.scene, request);
    const SurfacePtr expected = librsvgFitted(
        SvgPicture::fromMemory(testing::withPlacedTexts(svg, drawn.scene, stats.placed), "placed"),
        size);
    const SurfacePtr expectedBlocks = blocks(expected.get(), 3);
    EXPECT_GE(psnr(expectedBlocks.get(), blocks(all.get(), 3).get()),
              psnr(expectedBlocks.get(), blocks(shapes.get(), 3).get()) + 6)
        << c.name;
  }
}

// Three systems far enough apart to be told apart at any zoom, joined by two jumps.
Scene smallScene(bool printZ) {
  std::vector<StarSystem> systems = {testing::makeSystem("Aldo", 2, 2, 3, {"G2"}),
                                     testing::makeSystem("Bexa", 8, 2, 0, {"M0"}),
                                     testing::makeSystem("Cyrn", 2, 8, -1, {"K0", "M5"})};
  MapParameters p = testing::box(10, 10, -9, 10, 0);
  p.printZ = printZ;
  std::ostringstream ignored;
  return buildScene(p, systems, {{"Aldo", "Bexa"}, {"Aldo", "Cyrn"}}, ignored);
}

bool isBlack(std::uint32_t pixel) {
  return pixel == 0;
}

bool isGrey(std::uint32_t pixel) {
  const auto r = (pixel >> 16) & 0xff;
  return r > 0 && r == ((pixel >> 8) & 0xff) && r == (pixel & 0xff);
}

// Whether any pixel of the rectangle is not black.
bool anyLight(cairo_surface_t* image, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (!isBlack(pixelAt(image, x, y))) return true;
  return false;
}

TEST(ScenePainter, LayersSwitchOnAndOffInTheView) {
  const Scene scene = smallScene(true);
  const ViewSize size{700, 700};
  // Half a pixel per layout unit from the map's origin: Aldo at (150, 150), Bexa at (600, 150),
  // Cyrn at (150, 600); grid lines at 37.5 + 75 k; names 25 pixels high.
  const PaintRequest all{{0.5, {0, 0}}, size, {}, {}};
  const SurfacePtr image = newImage(size);
  const FrameStats stats = paintInto(image.get(), scene, all);
  EXPECT_TRUE(stats.texts);
  EXPECT_EQ(stats.systems, 3u);
  EXPECT_EQ(stats.jumps, 2u);
  EXPECT_EQ(stats.dots, 0u);
  EXPECT_TRUE(isGrey(pixelAt(image.get(), 412, 255)));

  struct Probe {
    const char* what;
    PaintLayers off;
    int left, top, right, bottom;  // where only it shows, in pixels
  };
  PaintLayers noGrid, noJumps, noNames, noZ, noDistances;
  noGrid.grid = false;
  noJumps.jumps = false;
  noNames.names = false;
  noZ.zLabels = false;
  noDistances.distances = false;
  const Probe probes[] = {
      {"grid line at x = 412.5", noGrid, 411, 250, 414, 260},
      {"jump line from Aldo to Bexa", noJumps, 398, 148, 402, 152},
      {"name of Bexa, up and right of its drawn position", noNames, 614, 122, 635, 136},
      {"z label of Bexa, down and right of its group", noZ, 613, 158, 618, 165},
      {"distance label of Aldo to Cyrn, right of the line", noDistances, 156, 362, 165, 374},
  };
  for (const Probe& probe : probes) {
    EXPECT_TRUE(anyLight(image.get(), probe.left, probe.top, probe.right, probe.bottom))
        << probe.what;
    const SurfacePtr without = newImage(size);
    PaintRequest request = all;
    request.layers = probe.off;
    paintInto(without.get(), scene, request);
    EXPECT_FALSE(anyLight(without.get(), probe.left, probe.top, probe.right, probe.bottom))
        << probe.what;
  }
  // A scene made without z labels has none to switch on.
  const Scene withoutZ = smallScene(false);
  paintInto(image.get(), withoutZ, all);
  EXPECT_FALSE(anyLight(image.get(), 613, 158, 618, 165));
}

TEST(ScenePainter, TextsOnlyWhenLegibleAndStarsAsDotsWhenTiny) {
  const Scene scene = smallScene(true);
  const ViewSize size{400, 400};
  const SurfacePtr image = newImage(size);
  // Names 50 units high: legible from 6 / 50 = 0.12 pixels per unit.
  EXPECT_FALSE(paintInto(image.get(), scene, {{0.1, {0, 0}}, size, {}, {}}).texts);
  EXPECT_TRUE(paintInto(image.get(), scene, {{0.13, {0, 0}}, size, {}, {}}).texts);

  // At 0.01 pixels per unit an M0 halo (radius 25) is a quarter of a pixel: a dot in its colour.
  const FrameStats far = paintInto(image.get(), scene, {{0.01, {50, 50}}, size, {}, {}});
  EXPECT_EQ(far.dots, 4u);
  const std::uint32_t bexa = pixelAt(image.get(), 50 + 12, 50 + 3);  // (1200, 300) x 0.01
  EXPECT_EQ(bexa >> 16, 0xffu) << std::hex << bexa;                  // orange-red
  EXPECT_LT(bexa & 0xff, 0x80u) << std::hex << bexa;
}

// The texts a crowded map's frames place: no two overlap, none covers the selection ring but
// its own system's name, and with the names' size capped as the window caps it, zooming in
// shows names that had no room further out.
TEST(ScenePainter, PlacedTextsNeverOverlapAndMoreShowZoomedIn) {
  const Drawn drawn(comparisonParams(20, 20, 0.03, 1));
  const Scene& scene = drawn.scene;
  const ViewSize size{800, 800};
  const SurfacePtr image = newImage(size);
  const ViewState fit = fitView(mapFrameOf(scene), size);
  const Point middle{scene.drawnPos(0).x, scene.drawnPos(0).y};
  const auto boxesOf = [](const SceneLabels& placed) {
    std::vector<LabelBox> boxes;
    for (const auto* list : {&placed.names, &placed.jumps})
      for (const PlacedText& text : *list)
        boxes.push_back(text.box);
    return boxes;
  };
  std::size_t namesBefore = 0;
  for (const double zoom : {1.0, 1.5, 2.5}) {
    PaintRequest request{
        centreView(fit, mapFrameOf(scene), size, middle, fit.transform.scale * zoom).transform,
        size,
        {},
        0};
    request.maxTextPixels = 14;
    const FrameStats stats = paintInto(image.get(), scene, request);
    const std::vector<LabelBox> boxes = boxesOf(stats.placed);
    ASSERT_FALSE(stats.placed.names.empty()) << zoom;
    for (std::size_t a = 0; a < boxes.size(); ++a)
      for (std::size_t b = a + 1; b < boxes.size(); ++b)
        EXPECT_FALSE(boxes[a].overlaps(boxes[b])) << "zoom " << zoom << ": " << a << ", " << b;
    // The ring's square, in layout units: no other system's name reaches into it.
    const double ring =
        (std::max(6.0, symbolRadius(scene, 0) * request.view.scale + 3) + 2) / request.view.scale;
    const Point centre = scene.groupPos(0);
    const LabelBox ringBox{centre.x - ring, centre.y - ring, centre.x + ring, centre.y + ring};
    for (const PlacedText& name : stats.placed.names) {
      if (name.item != 0) {
        EXPECT_FALSE(name.box.overlaps(ringBox)) << scene.name(name.item);
      }
    }
    // Count the names about the middle that every zoom shows in full.
    const LayoutRect core = visibleRect(
        centreView(fit, mapFrameOf(scene), size, middle, fit.transform.scale * 2.5).transform,
        size);
    std::size_t inCore = 0;
    for (const PlacedText& name : stats.placed.names) {
      const Point at = scene.drawnPos(name.item);
      inCore += at.x > core.left && at.x < core.right && at.y > core.top && at.y < core.bottom;
    }
    EXPECT_GE(inCore, namesBefore) << zoom;
    if (zoom == 2.5) {
      EXPECT_GT(inCore, namesBefore) << "zoomed in, more names find room";
    }
    namesBefore = inCore;
  }
}

TEST(ScenePainter, SelectionRingAroundTheChosenSystem) {
  const Scene scene = smallScene(false);
  const ViewSize size{600, 600};
  const SurfacePtr image = newImage(size);
  // Bexa at (300, 300): its M0 halo reaches 25 pixels, the ring runs 3 beyond, 2 pixels wide.
  PaintRequest request{{1.0, {-900, 0}}, size, {}, 1};
  paintInto(image.get(), scene, request);
  const std::uint32_t ring = pixelAt(image.get(), 300, 300 - 28);
  EXPECT_EQ(ring, 0x00d9ffu) << std::hex << ring;
  request.selected = 99;  // not a system: nothing to ring
  paintInto(image.get(), scene, request);
  EXPECT_TRUE(isBlack(pixelAt(image.get(), 300, 300 - 28)));
}

TEST(ScenePainter, LinesToSystemsFarOutsideTheMapStillShowWhereTheyCross) {
  // A loaded sector may place a system a trillion cells away and join it by a jump: the line
  // leaves Near at (300, 300) with a slope of 1/2.
  std::vector<StarSystem> systems = {
      testing::makeSystem("Near", 2, 2, 0, {"G2"}),
      testing::makeSystem("Far", 2'000'000'000'002, 1'000'000'000'002, 0, {"K0"})};
  std::ostringstream ignored;
  const Scene scene =
      buildScene(testing::box(10, 10, 0, 0, 0), systems, {{"Near", "Far"}}, ignored);
  const ViewSize size{400, 400};
  const SurfacePtr image = newImage(size);
  for (const double scale : {1.0, 0.1}) {
    PaintRequest request{{scale, {200 - 300 * scale, 200 - 300 * scale}}, size, {}, {}};
    request.layers.grid = false;
    paintInto(image.get(), scene, request);
    const auto at = [&](double dx, double dy) {
      return pixelAt(image.get(), static_cast<int>(200 + dx * scale),
                     static_cast<int>(200 + dy * scale));
    };
    EXPECT_GT(at(150, 75) & 0xff, scale == 1.0 ? 200u : 40u) << scale;
    EXPECT_TRUE(isBlack(at(150, 150))) << scale;
    EXPECT_TRUE(isBlack(at(150, 30))) << scale;
  }
}

TEST(ScenePainter, RouteIsRightAtAnyZoom) {
  const Scene scene = smallScene(false);
  const ViewSize size{400, 400};
  const SurfacePtr image = newImage(size);
  const std::uint32_t orange = 0xff8c00u;
  // Zoomed in a thousand times on empty space at (750, 750): the legs' ends lie ten billion
  // pixels away, far past what cairo's fixed-point coordinates hold, and the leg along the view's
  // middle row still shows there, 14 thousand pixels wide, while the ends' rings are out of sight.
  const std::vector<Point> across{{750 - 1e7, 750}, {750 + 1e7, 750}, {750 + 1e7, 750 + 1e7}};
  PaintRequest deep{{1000.0, {200 - 750 * 1000.0, 200 - 750 * 1000.0}}, size, {}, {}};
  deep.layers.grid = false;
  deep.layers.jumps = false;
  deep.route = &across;
  paintInto(image.get(), scene, deep);
  EXPECT_EQ(pixelAt(image.get(), 200, 200), orange) << std::hex << pixelAt(image.get(), 200, 200);
  EXPECT_EQ(pixelAt(image.get(), 10, 390), orange);
  // A leg beside the view leaves it black.
  const std::vector<Point> beside{{750 - 1e7, 790}, {750 + 1e7, 790}};
  deep.route = &beside;
  paintInto(image.get(), scene, deep);
  EXPECT_FALSE(anyLight(image.get(), 0, 0, size.width, size.height));

  // Zoomed out, the map file's widths are a fraction of a pixel; a view's minimum keeps the line
  // in sight: Aldo (300, 300) to Bexa (1200, 300) at a tenth of a pixel per unit.
  const std::vector<Point> aldoBexa{scene.drawnPos(0), scene.drawnPos(1)};
  PaintRequest far{{0.1, {100, 100}}, size, {}, {}};
  far.layers.jumps = false;
  far.route = &aldoBexa;
  far.routeMinWidth = 3;
  paintInto(image.get(), scene, far);
  EXPECT_EQ(pixelAt(image.get(), 175, 130), orange) << std::hex << pixelAt(image.get(), 175, 130);
  far.routeMinWidth = 0;
  paintInto(image.get(), scene, far);
  EXPECT_NE(pixelAt(image.get(), 175, 130), orange);
}

TEST(ScenePainter, AnyCairoContextGetsTheSamePixels) {
  const Scene scene = smallScene(true);
  const ViewSize size{300, 200};
  const PaintRequest request{{0.4, {-20, -30}}, size, {}, 0};
  const SurfacePtr direct = newImage(size);
  paintInto(direct.get(), scene, request);

  // A context with a transformation cannot take the frame's pixels straight.
  const SurfacePtr larger = newImage({340, 260});
  const SceneIndex index(scene);
  ScenePainter painter;
  cairo_t* cr = cairo_create(larger.get());
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  cairo_translate(cr, 15, 25);
  painter.paint(cr, scene, index, request);
  cairo_destroy(cr);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      ASSERT_EQ(pixelAt(larger.get(), x + 15, y + 25), pixelAt(direct.get(), x, y))
          << x << "," << y;
  EXPECT_EQ(pixelAt(larger.get(), 5, 5), 0x808080u);
  EXPECT_EQ(pixelAt(larger.get(), 15 + 300, 25), 0x808080u);
}

}  // namespace
}  // namespace corv
