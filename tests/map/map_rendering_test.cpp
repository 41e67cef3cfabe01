// A seeded map opens in librsvg: rsvg-convert turns it into a PNG that shows coloured stars.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "map/make_map.h"
#include "map/map_test_support.h"
#include "stars/sector.h"

namespace corv {
namespace {

using testing::runCommand;
using testing::TempDir;

// Star colours are saturated; the grid is grey and lines and texts are white, so only a star
// can give a pixel whose channels lie far apart.
bool isColoured(std::uint32_t pixel) {
  const int r = static_cast<int>((pixel >> 16) & 0xFF);
  const int g = static_cast<int>((pixel >> 8) & 0xFF);
  const int b = static_cast<int>(pixel & 0xFF);
  return std::max({r, g, b}) - std::min({r, g, b}) > 80;
}

int colouredPixels(const std::string& pngPath, int& width) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(pngPath.c_str());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return -1;
  }
  cairo_surface_flush(image);
  width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  int count = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x)
      count += isColoured(row[x]) ? 1 : 0;
  }
  cairo_surface_destroy(image);
  return count;
}

TEST(MapRendering, SeededMapShowsItsStars) {
  TempDir dir;
  MapParameters p;
  p.maxX = 8;
  p.maxY = 6;
  p.minZ = 0;
  p.maxZ = 1;
  p.stellarDensity = 0.25;
  p.filename = dir.file("map.svg");
  MersenneSource random(7);
  std::ostringstream diagnostics;
  std::vector<StarSystem> systems = createSystems(p, random, diagnostics);
  ASSERT_FALSE(systems.empty());
  const Scene scene = drawSectorMap(p, systems, findJumps(systems), diagnostics);

  const std::string png = dir.file("map.png");
  const auto convert = runCommand("rsvg-convert -o '" + png + "' '" + p.filename + "'");
  ASSERT_EQ(convert.status, 0) << convert.output;
  EXPECT_EQ(convert.output, "");
  int width = 0;
  EXPECT_GT(colouredPixels(png, width), 100);
  // The canvas is 9 x 150 wide; the name of the second system in cell (8, 1) runs past it, so
  // the page is a little wider.
  EXPECT_EQ(width, mapPictureSize(scene).width);
  EXPECT_GT(width, 9 * 150);
}

}  // namespace
}  // namespace corv
