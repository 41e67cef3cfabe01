// The factions in a painted frame: the territory's tint under the jumps and stars, its border,
// and the legend with the view's switch.
#include "render/factions/territory_paint.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <sstream>

#include "map/scene_build.h"
#include "render/picture_image.h"
#include "render/scene_painter.h"
#include "render_test_support.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::pixelAt;

// Aldo (cell 2, 2) holds the cells within one of it for Red; Bexa (8, 2) those within two for
// Green; Cyrn (2, 8) belongs to none. At half a pixel per layout unit from the map's origin,
// cell x spans pixels 75 (x - 1) + 37.5 to 75 x + 37.5, Aldo stands at (150, 150) and the jump
// from Aldo to Bexa runs along y = 150.
struct FactionFrame {
  Scene scene;
  FactionAreas areas;
  ViewSize size{700, 700};

  FactionFrame() {
    std::vector<StarSystem> systems = {testing::makeSystem("Aldo", 2, 2, 3, {"G2"}),
                                       testing::makeSystem("Bexa", 8, 2, 0, {"M0"}),
                                       testing::makeSystem("Cyrn", 2, 8, -1, {"K0", "M5"})};
    const MapParameters p = testing::box(10, 10, -9, 10, 0);
    std::ostringstream ignored;
    scene = buildScene(p, systems, {{"Aldo", "Bexa"}, {"Aldo", "Cyrn"}}, ignored);
    FactionList list(systems.size());
    list.add({"Red", "#ff0000", 1, false});
    list.add({"Green", "#00ff00", 2, false});
    list.assign(0, 1);
    list.assign(1, 2);
    areas = factionAreas(systems, list, p.maxX, p.maxY);
  }

  SurfacePtr paint(const FactionAreas* factions, bool layer = true) const {
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
    PaintRequest request{{0.5, {0, 0}}, size, {}, {}};
    request.factions = factions;
    request.layers.factions = layer;
    const SceneIndex index(scene);
    ScenePainter painter;
    cairo_t* cr = cairo_create(image.get());
    painter.paint(cr, scene, index, request);
    cairo_destroy(cr);
    cairo_surface_flush(image.get());
    return image;
  }
};

std::uint32_t red(std::uint32_t pixel) {
  return (pixel >> 16) & 0xff;
}
std::uint32_t green(std::uint32_t pixel) {
  return (pixel >> 8) & 0xff;
}

TEST(TerritoryPaint, TintUnderTheJumpsAndStarsWithABorderInTheFullColour) {
  const FactionFrame frame;
  const SurfacePtr plain = frame.paint(nullptr);
  const SurfacePtr painted = frame.paint(&frame.areas);
  // Inside Red's cell (3, 2), clear of lines and texts: black tinted three tenths red.
  const std::uint32_t inside = pixelAt(painted.get(), 225, 175);
  EXPECT_EQ(pixelAt(plain.get(), 225, 175), 0u);
  EXPECT_NEAR(red(inside), 77, 2) << std::hex << inside;
  EXPECT_EQ(inside & 0xffff, 0u) << std::hex << inside;
  // The last pixel before the neutral cell (4, 2) is border, in full red.
  EXPECT_EQ(pixelAt(painted.get(), 261, 175), 0xff0000u);
  EXPECT_EQ(pixelAt(painted.get(), 265, 175), 0u);
  // Green's territory: cell (7, 2) is Bexa's neighbour.
  EXPECT_NEAR(green(pixelAt(painted.get(), 525, 175)), 77, 2);
  // Aldo's star and the jump line are drawn over the territory, unchanged by it.
  EXPECT_EQ(pixelAt(painted.get(), 150, 150), pixelAt(plain.get(), 150, 150));
  EXPECT_EQ(pixelAt(painted.get(), 225, 150), pixelAt(plain.get(), 225, 150));
  EXPECT_NE(pixelAt(plain.get(), 225, 150), 0u);
}

TEST(TerritoryPaint, LegendInTheBottomLeftCornerFollowsTheSwitch) {
  const FactionFrame frame;
  // The legend's box: 10 pixels from the view's left and bottom edges, a row of 18 pixels per
  // faction; Red's swatch first.
  const SurfacePtr painted = frame.paint(&frame.areas);
  EXPECT_EQ(pixelAt(painted.get(), 24, 655), 0xff0000u);
  EXPECT_EQ(pixelAt(painted.get(), 24, 673), 0x00ff00u);
  bool text = false;
  for (int y = 646; y < 682; ++y)
    for (int x = 36; x < 80; ++x)
      text = text || red(pixelAt(painted.get(), x, y)) > 200;
  EXPECT_TRUE(text);

  const SurfacePtr switchedOff = frame.paint(&frame.areas, false);
  const SurfacePtr none = frame.paint(nullptr);
  const FactionAreas empty;
  const SurfacePtr emptyAreas = frame.paint(&empty);
  for (const int x : {24, 225}) {
    for (const int y : {175, 655}) {
      EXPECT_EQ(pixelAt(switchedOff.get(), x, y), 0u) << x << ", " << y;
      EXPECT_EQ(pixelAt(none.get(), x, y), 0u) << x << ", " << y;
      EXPECT_EQ(pixelAt(emptyAreas.get(), x, y), 0u) << x << ", " << y;
    }
  }
}

TEST(TerritoryPaint, FactionColoursAreReadOnlyFromHexTriplets) {
  EXPECT_EQ(factionRgb("#a0B1c2"), (Rgb{0xa0, 0xb1, 0xc2}));
  for (const char* bad : {"", "#12345", "#1234567", "123456#", "#12345g"})
    EXPECT_FALSE(factionRgb(bad).has_value()) << bad;
}

}  // namespace
}  // namespace corv
