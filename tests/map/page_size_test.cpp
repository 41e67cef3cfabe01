// The map's page: widened to the right just enough for a name that would be cut at the canvas's
// edge, and the canvas itself, to the byte, when every name fits.
#include "map/page_size.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <sstream>

#include "map/make_map.h"
#include "map/map_test_support.h"
#include "map/map_units.h"
#include "map/scene.h"

namespace corv {
namespace {

using testing::makeSystem;
using testing::readFile;
using testing::runCommand;
using testing::TempDir;

TEST(EstimatedNameWidth, TimesWidthsWithATenthToSpare) {
  const struct {
    const char* name;
    double thousandthsOfEm;  // before the tenth is added
  } cases[] = {
      {"", 0},
      {"S000", 556 + 3 * 500},
      {"Wi", 944 + 278},
      {"f", 383},                            // its ink reaches past its advance
      {"\xe2\x98\x85 A", 1000 + 250 + 722},  // a character beyond ASCII counts 1 em
      {"x\xff", 500 + 1000},                 // a byte that is no UTF-8 is drawn as U+FFFD
      {"\t", 250},                           // drawn as a blank
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(estimatedNameWidth(c.name, 50), c.thousandthsOfEm * 1.1 / 1000 * 50) << c.name;
}

// A 20 x 20 map at scale 1: the canvas is 833 mm (3148.35 layout units, as the page shows it)
// wide, and a name of the right-most column starts at 3025.
MapParameters defaultMap(const std::string& file) {
  MapParameters p;
  p.filename = file;
  return p;
}

std::string svgTag(const std::string& map) {
  const std::size_t start = map.find("<svg");
  return map.substr(start, map.find('>', start) - start);
}

std::string sizes(int viewBoxWidth, int width) {
  return "viewBox=\"0 0 " + std::to_string(viewBoxWidth) + " 833\" width=\"" +
         std::to_string(width) + "\" height=\"3150\"";
}

TEST(MapPage, NamesThatFitKeepTheCanvasToTheByte) {
  TempDir dir;
  const MapParameters p = defaultMap(dir.file("map.svg"));
  // "S000" in the last column fits; a long name of a system beyond the canvas, or above it,
  // stays outside the picture as before.
  std::vector<StarSystem> systems = {makeSystem("S000", 20, 10, 0, {"G2"}),
                                     makeSystem("Far Beyond The Edge", 22, 3, 0, {"M0"}),
                                     makeSystem("Far Above The Page", 20, -1, 0, {"M0"})};
  std::ostringstream ignored;
  const Scene scene = drawSectorMap(p, systems, {}, ignored);
  const std::string map = readFile(p.filename);
  EXPECT_NE(svgTag(map).find(sizes(833, 3150)), std::string::npos) << svgTag(map);
  EXPECT_NE(map.find(" <rect height=\"833\" width=\"833\""), std::string::npos);
  EXPECT_EQ(scene.namesRight, 0.0);

  // The same document as the plain stages write on the plain canvas.
  StringSink plain;
  writeLayeredDocument(plain, p, DefDict{}, {[](TextSink&) {}, [](TextSink&) {}, [](TextSink&) {}});
  EXPECT_EQ(svgTag(plain.text()), svgTag(map));
}

TEST(MapPage, AnOverflowingNameWidensThePageJustEnough) {
  TempDir dir;
  const MapParameters p = defaultMap(dir.file("map.svg"));
  std::vector<StarSystem> systems = {makeSystem("S10000", 20, 10, 0, {"G2"}),
                                     makeSystem("S1", 1, 1, 0, {"G2"})};
  std::ostringstream ignored;
  const Scene scene = drawSectorMap(p, systems, {}, ignored);

  // The estimate reaches 3025 + 168.08 layout units = 844.83 mm: 845 mm hold it, 844 would not.
  const double reach = 3025 + estimatedNameWidth("S10000", 50);
  EXPECT_DOUBLE_EQ(scene.namesRight, reach);
  EXPECT_GT(reach, 844 / p2mm);
  EXPECT_LE(reach, 845 / p2mm);
  const std::string map = readFile(p.filename);
  EXPECT_NE(svgTag(map).find(sizes(845, 3193)), std::string::npos) << svgTag(map);
  EXPECT_NE(map.find(" <rect height=\"833\" width=\"845\""), std::string::npos);
  // The grid keeps its place: its last vertical line stays at 20 x 150 + 75.
  EXPECT_NE(map.find("<line x1=\"813.593750\""), std::string::npos);
  EXPECT_EQ(map.find("<line x1=\"853."), std::string::npos);

  // The scene carries the same page, so the view, PNG and PDF frame the map as the file does.
  const MapPictureSize size = mapPictureSize(scene);
  EXPECT_EQ(size.width, 3193);
  EXPECT_EQ(size.height, 3150);
  EXPECT_EQ(size.viewBoxWidth, 845);
  EXPECT_EQ(size.viewBoxHeight, 833);

  // The plain stages, from the systems' drawn positions, widen the page alike.
  StringSink held;
  writeMapDocument(held, p, DefDict{}, {}, {}, systems);
  EXPECT_EQ(svgTag(held.text()), svgTag(map));
}

// White pixels in the columns [from, to) of rows [top, bottom) of a picture.
int whitePixels(cairo_surface_t* image, int from, int to, int top, int bottom) {
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = from; x < to; ++x)
      count += (row[x] & 0xFFu) > 128 && ((row[x] >> 16) & 0xFFu) > 128 ? 1 : 0;
  }
  return count;
}

// librsvg draws the name of a system in the last column at scale 2 past the canvas's edge and
// wholly on the widened page.
TEST(MapPage, LibrsvgDrawsTheWholeNameOnTheWidenedPage) {
  TempDir dir;
  MapParameters p = defaultMap(dir.file("map.svg"));
  p.scale = 2;
  p.printZ = false;
  std::vector<StarSystem> systems = {makeSystem("S030", 20, 10, 0, {"M0"})};
  std::ostringstream ignored;
  drawSectorMap(p, systems, {}, ignored);
  const std::string png = dir.file("map.png");
  const auto convert = runCommand("rsvg-convert -o '" + png + "' '" + p.filename + "'");
  ASSERT_EQ(convert.status, 0) << convert.output;

  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  // The name's baseline is at 1500 - 50, its font size 100 (one pixel per layout unit).
  const int top = 1450 - 100;
  const int bottom = 1450 + 30;
  EXPECT_GT(width, 3200);
  EXPECT_GT(whitePixels(image, 3150, width, top, bottom), 100) << "the name runs past the canvas";
  EXPECT_EQ(whitePixels(image, width - 3, width, top, bottom), 0) << "the name is cut";
  cairo_surface_destroy(image);
}

}  // namespace
}  // namespace corv
