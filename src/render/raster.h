// Direct painting into the pixels of an opaque image: the parts of a map frame that are many
// small things (grid lines, hairline jumps, star dots and sprites), which cairo would draw one
// call at a time.
//
// Pixels are cairo's 32-bit words, 0xAARRGGBB with premultiplied colour (CAIRO_FORMAT_ARGB32;
// CAIRO_FORMAT_RGB24 reads the same words and ignores the alpha byte). The image is opaque and
// stays so: every operation composites "over" it. Everything is clipped to the clip rectangle,
// which lies within the image. Coordinates are pixels; pixel (x, y) covers [x, x + 1) x [y, y + 1).
#pragma once

#include <cstdint>
#include <vector>

#include "map/scene.h"

namespace corv {

// A premultiplied colour word of `colour` at opacity `alpha` (0 to 1).
std::uint32_t premultiplied(Rgb colour, double alpha = 1.0);

// A small premultiplied image whose anchor (the star's centre) lies at (originX, originY).
struct Sprite {
  int width = 0;
  int height = 0;
  double originX = 0.0;
  double originY = 0.0;
  std::vector<std::uint32_t> pixels;  // rows of `width` words
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;  // exclusive
  int bottom = 0;
};

class Raster {
 public:
  // `pixels` holds `height` rows of `strideWords` words, of which the first `width` are used.
  Raster(std::uint32_t* pixels, int width, int height, int strideWords);

  int width() const { return width_; }
  int height() const { return height_; }

  // Limits every later operation to `clip` (itself cut to the image).
  void setClip(PixelRect clip);
  const PixelRect& clip() const { return clip_; }

  // Sets every pixel of the clip rectangle, or of `rect` within it, to the opaque `colour`.
  void fill(Rgb colour);
  void fill(Rgb colour, PixelRect rect);

  // An axis-aligned rectangle whose edges may fall between pixels; edge pixels get the share
  // of them that it covers.
  void fillRect(double left, double top, double right, double bottom, Rgb colour, double alpha);

  // A line thinner than a pixel (Wu's anti-aliased line): each step along the line shares
  // `coverage` between the two pixels nearest to it; a line so faint that the sharing could not
  // show (below an eighth) gives it all to the nearest. Coverage is cut to 1.
  void hairline(double x0, double y0, double x1, double y1, Rgb colour, double coverage);

  // One pixel, the one that holds (x, y), composited with `colour` (premultiplied).
  void dot(double x, double y, std::uint32_t colour);

  // The premultiplied `words` composited over the pixels of row `y` from column `x` on, as far
  // as they reach within the clip.
  void overRow(int x, int y, const std::uint32_t* words, int count);
  // As overRow, for rows that cover much of the image: each channel may differ from overRow's
  // by one step in 255, as the pixel is scaled by shifting rather than divided, in a loop the
  // compiler can run on several pixels at once.
  void overRowQuickly(int x, int y, const std::uint32_t* words, int count);

  // The sprite with its anchor at (x, y); a position between pixels spreads each sprite pixel
  // over the four it overlaps, in proportion.
  void sprite(const Sprite& sprite, double x, double y);

 private:
  void blend(int x, int y, std::uint32_t colour);

  std::uint32_t* pixels_;
  int width_;
  int height_;
  int stride_;
  PixelRect clip_;
};

}  // namespace corv
