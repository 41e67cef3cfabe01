#include "render/raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corv {
namespace {

constexpr std::uint32_t kOpaque = 0xff000000u;
// Hairlines fainter than this (alpha out of 255) are not shared between two pixels.
constexpr std::uint32_t kFaintAlpha = 32;

// x / 255 for x up to 255 x 255, rounded, on two channels at once (bits 0-7 and 16-23).
std::uint32_t div255Pair(std::uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// `colour` scaled by `weight` / 256, weight 0 to 256.
std::uint32_t scaled(std::uint32_t colour, std::uint32_t weight) {
  const std::uint32_t rb = ((colour & 0x00ff00ffu) * weight >> 8) & 0x00ff00ffu;
  const std::uint32_t ag = (((colour >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
  return rb | ag;
}

// Porter-Duff "over" onto an opaque pixel; the result is opaque.
std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t alpha = src >> 24;
  if (alpha == 255) return src;
  const std::uint32_t keep = 255 - alpha;
  const std::uint32_t rb = div255Pair((dst & 0x00ff00ffu) * keep);
  const std::uint32_t g = div255Pair(((dst >> 8) & 0x000000ffu) * keep);
  return ((src & 0x00ffffffu) + (rb | (g << 8))) | kOpaque;
}

std::uint32_t weightOf(double share) {
  return static_cast<std::uint32_t>(std::clamp(share, 0.0, 1.0) * 256 + 0.5);
}

// floor(value) for a value well within the range of int; no library call.
int floorWithin(double value) {
  const auto truncated = static_cast<int>(value);
  return truncated - (value < truncated ? 1 : 0);
}

// floor(value) cut to [low, high], for any value (NaN gives low).
int floorCut(double value, int low, int high) {
  if (!(value >= low)) return low;
  if (value >= high) return high;
  return floorWithin(value);
}

// How much of the pixel span [at, at + 1) lies within [from, to).
double overlap(int at, double from, double to) {
  return std::max(0.0, std::min<double>(at + 1, to) - std::max<double>(at, from));
}

}  // namespace

std::uint32_t premultiplied(Rgb colour, double alpha) {
  const double a = std::clamp(alpha, 0.0, 1.0);
  const auto channel = [a](std::uint8_t c) { return static_cast<std::uint32_t>(c * a + 0.5); };
  return (static_cast<std::uint32_t>(a * 255 + 0.5) << 24) | (channel(colour.r) << 16) |
         (channel(colour.g) << 8) | channel(colour.b);
}

Raster::Raster(std::uint32_t* pixels, int width, int height, int strideWords)
    : pixels_(pixels),
      width_(width),
      height_(height),
      stride_(strideWords),
      clip_{0, 0, width, height} {}

void Raster::setClip(PixelRect clip) {
  clip_ = {std::clamp(clip.left, 0, width_), std::clamp(clip.top, 0, height_),
           std::clamp(clip.right, 0, width_), std::clamp(clip.bottom, 0, height_)};
}

void Raster::blend(int x, int y, std::uint32_t colour) {
  std::uint32_t& pixel = pixels_[static_cast<std::ptrdiff_t>(y) * stride_ + x];
  pixel = over(colour, pixel);
}

void Raster::fill(Rgb colour) {
  fill(colour, clip_);
}

void Raster::fill(Rgb colour, PixelRect rect) {
  const std::uint32_t word = premultiplied(colour) | kOpaque;
  const int left = std::max(rect.left, clip_.left);
  const int right = std::min(rect.right, clip_.right);
  for (int y = std::max(rect.top, clip_.top); y < std::min(rect.bottom, clip_.bottom); ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
    if (left < right) std::fill(row + left, row + right, word);
  }
}

void Raster::fillRect(double left, double top, double right, double bottom, Rgb colour,
                      double alpha) {
  if (!(left < right && top < bottom)) return;  // also NaN
  const int x0 = static_cast<int>(std::max<double>(clip_.left, std::floor(left)));
  const int x1 = static_cast<int>(std::min<double>(clip_.right, std::ceil(right)));
  const int y0 = static_cast<int>(std::max<double>(clip_.top, std::floor(top)));
  const int y1 = static_cast<int>(std::min<double>(clip_.bottom, std::ceil(bottom)));
  const std::uint32_t word = premultiplied(colour, alpha);
  for (int y = y0; y < y1; ++y) {
    const double rowShare = overlap(y, top, bottom);
    for (int x = x0; x < x1; ++x)
      blend(x, y, scaled(word, weightOf(rowShare * overlap(x, left, right))));
  }
}

void Raster::hairline(double x0, double y0, double x1, double y1, Rgb colour, double coverage) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) return;
  const bool steep = std::fabs(dy) > std::fabs(dx);
  // Walk along the major axis, one pixel centre at a time.
  if (steep) {
    std::swap(x0, y0);
    std::swap(x1, y1);
  }
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const double slope = (y1 - y0) / (x1 - x0);
  // A slanted line crosses more of each column than its width.
  const std::uint32_t word =
      premultiplied(colour, std::min(1.0, coverage * std::sqrt(1 + slope * slope)));
  const int minorStart = steep ? clip_.left : clip_.top;
  const int minorEnd = steep ? clip_.right : clip_.bottom;
  // The major range within the clip, narrowed to where the line is within a pixel of it across.
  const int majorStart = steep ? clip_.top : clip_.left;
  const int majorEnd = steep ? clip_.bottom : clip_.right;
  // ceil(v) = -floor(-v).
  int first = -floorCut(0.5 - x0, -majorEnd, -majorStart);
  int last = floorCut(x1 - 0.5, majorStart - 1, majorEnd - 1);
  const auto minorAt = [&](double major) { return y0 + (major + 0.5 - x0) * slope - 0.5; };
  if (slope != 0) {
    const double a = x0 - 0.5 + (minorStart - 1 - y0 + 0.5) / slope;
    const double b = x0 - 0.5 + (minorEnd - y0 + 0.5) / slope;
    first = std::max(first, -floorCut(-std::min(a, b), -majorEnd, -majorStart));
    last = std::min(last, floorCut(std::max(a, b), majorStart - 1, majorEnd - 1));
  } else if (minorAt(first) < minorStart - 1 || minorAt(first) >= minorEnd) {
    return;
  }
  if (first > last) return;
  // Fixed point with 32 fractional bits: the minor coordinate stays within the image here.
  constexpr double kOne = 4294967296.0;
  // Rounding in the narrowing above leaves the start within a few pixels of the clip.
  constexpr double kFar = 1 << 30;
  std::int64_t minor = std::llround(std::clamp(minorAt(first), -kFar, kFar) * kOne);
  const std::int64_t step = std::llround(slope * kOne);
  const auto plot = [&](int major, int minorAt, std::uint32_t weight) {
    const std::uint32_t part = scaled(word, weight);
    if (part == 0 || minorAt < minorStart || minorAt >= minorEnd) return;
    steep ? blend(minorAt, major, part) : blend(major, minorAt, part);
  };
  if ((word >> 24) < kFaintAlpha) {
    // Too faint for its position within a pixel to show: one pixel per step, the nearest.
    minor += std::int64_t{1} << 31;
    for (int major = first; major <= last; ++major, minor += step)
      plot(major, static_cast<int>(minor >> 32), 256);
    return;
  }
  for (int major = first; major <= last; ++major, minor += step) {
    const auto below = static_cast<int>(minor >> 32);
    const auto weight = static_cast<std::uint32_t>((minor >> 24) & 0xff);
    plot(major, below, 256 - weight);
    plot(major, below + 1, weight);
  }
}

void Raster::dot(double x, double y, std::uint32_t colour) {
  // Within the clip both are at least 0, where truncating is flooring.
  if (!(x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom)) return;
  blend(static_cast<int>(x), static_cast<int>(y), colour);
}

void Raster::overRow(int x, int y, const std::uint32_t* words, int count) {
  if (y < clip_.top || y >= clip_.bottom) return;
  const int first = std::max(x, clip_.left);
  const int last = std::min(x + count, clip_.right);
  std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
  // Nothing over an opaque pixel leaves it as it is.
  for (int column = first; column < last; ++column) {
    if (words[column - x] != 0) row[column] = over(words[column - x], row[column]);
  }
}

void Raster::overRowQuickly(int x, int y, const std::uint32_t* words, int count) {
  if (y < clip_.top || y >= clip_.bottom) return;
  const int first = std::max(x, clip_.left);
  const int last = std::min(x + count, clip_.right);
  std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
  for (int column = first; column < last; ++column) {
    const std::uint32_t src = words[column - x];
    const std::uint32_t alpha = src >> 24;
    // 256 - alpha, with alpha 255 taken as 256: an opaque word replaces the pixel exactly.
    const std::uint32_t keep = 256 - alpha - (alpha >> 7);
    const std::uint32_t dst = row[column];
    const std::uint32_t rb = ((dst & 0x00ff00ffu) * keep >> 8) & 0x00ff00ffu;
    const std::uint32_t g = ((dst & 0x0000ff00u) * keep >> 8) & 0x0000ff00u;
    row[column] = (src + (rb | g)) | kOpaque;
  }
}

void Raster::sprite(const Sprite& sprite, double x, double y) {
  const double left = x - sprite.originX;
  const double top = y - sprite.originY;
  if (!std::isfinite(left) || !std::isfinite(top)) return;
  const double column0 = std::floor(left);
  const double row0 = std::floor(top);
  // The shifted sprite covers one more column and row than the sprite itself.
  if (column0 + sprite.width < clip_.left || column0 >= clip_.right ||
      row0 + sprite.height < clip_.top || row0 >= clip_.bottom) {
    return;
  }
  const std::uint32_t wx = weightOf(left - column0);
  const std::uint32_t wy = weightOf(top - row0);
  const auto ix = static_cast<int>(column0);
  const auto iy = static_cast<int>(row0);
  const auto at = [&sprite](int i, int j) -> std::uint32_t {
    if (i < 0 || j < 0 || i >= sprite.width || j >= sprite.height) return 0;
    return sprite.pixels[static_cast<std::size_t>(j) * sprite.width + i];
  };
  const int i0 = std::max(0, clip_.left - ix);
  const int i1 = std::min(sprite.width + 1, clip_.right - ix);
  const int j0 = std::max(0, clip_.top - iy);
  const int j1 = std::min(sprite.height + 1, clip_.bottom - iy);
  for (int j = j0; j < j1; ++j) {
    for (int i = i0; i < i1; ++i) {
      // Pixel (i, j) of the shifted sprite takes the overlapping parts of four sprite pixels.
      const std::uint32_t here = scaled(at(i, j), (256 - wx) * (256 - wy) >> 8);
      const std::uint32_t left1 = scaled(at(i - 1, j), wx * (256 - wy) >> 8);
      const std::uint32_t up = scaled(at(i, j - 1), (256 - wx) * wy >> 8);
      const std::uint32_t diagonal = scaled(at(i - 1, j - 1), wx * wy >> 8);
      const std::uint32_t sum = here + left1 + up + diagonal;
      if (sum != 0) blend(ix + i, iy + j, sum);
    }
  }
}

}  // namespace corv
