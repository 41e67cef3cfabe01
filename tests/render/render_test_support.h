// Helpers of the rendering tests: reading pixels back.
#pragma once

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/process.h"

namespace corv::testing {

// The colour of the pixel (x, y) of an RGB24 or ARGB32 image as 0xRRGGBB.
std::uint32_t pixelAt(cairo_surface_t* image, int x, int y);

// Every pixel of an image as 0xRRGGBB, row by row.
std::vector<std::uint32_t> pixelsOf(cairo_surface_t* image);

// ---- implementation ----

inline std::uint32_t pixelAt(cairo_surface_t* image, int x, int y) {
  cairo_surface_flush(image);
  const unsigned char* row =
      cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
  std::uint32_t value = 0;
  std::copy_n(row + 4 * x, 4, reinterpret_cast<unsigned char*>(&value));
  return value & 0xffffffu;
}

inline std::vector<std::uint32_t> pixelsOf(cairo_surface_t* image) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
      pixels.push_back(pixelAt(image, x, y));
  return pixels;
}

}  // namespace corv::testing
