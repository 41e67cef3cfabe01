// Helpers of the rendering tests: reading pixels back.
#pragma once

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "map/labels/scene_labels.h"
#include "map/map_units.h"
#include "map/scene.h"
#include "map/xml_text.h"
#include "render/picture_image.h"
#include "support/process.h"

namespace corv::testing {

// The colour of the pixel (x, y) of an RGB24 or ARGB32 image as 0xRRGGBB.
std::uint32_t pixelAt(cairo_surface_t* image, int x, int y);

// Every pixel of an image as 0xRRGGBB, row by row.
std::vector<std::uint32_t> pixelsOf(cairo_surface_t* image);

// The map file `svg` of `scene` with its names and distance labels where `placed` (the painter's
// placement) puts them, and those it left out taken out, each layer at its place in the file:
// librsvg's painting of it is what the painter's frame should look like.
std::string withPlacedTexts(const std::string& svg, const Scene& scene, const SceneLabels& placed);

// ---- implementation ----

inline std::string withPlacedTexts(const std::string& svg, const Scene& scene,
                                   const SceneLabels& placed) {
  static const std::regex kText(
      R"re(<text x="[^"]*" y="[^"]*" font-size="([^"]*)" font-family="([^"]*)" fill="white">[^<]*</text>)re");
  const auto texts = [&scene](const std::vector<PlacedText>& list, const std::string& attributes,
                              bool names) {
    std::string out;
    for (const PlacedText& text : list) {
      char place[96];
      std::snprintf(place, sizeof place, "<text x=\"%.6f\" y=\"%.6f\"", text.at.x * p2mm,
                    text.at.y * p2mm);
      out += place + attributes + ">";
      if (names) {
        appendXmlText(out, scene.name(text.item));
      } else {
        out += std::to_string(scene.jumps()[text.item].distance);
      }
      out += "</text>";
    }
    return out;
  };
  std::string out;
  bool namesDone = false;
  bool distancesDone = false;
  auto at = svg.cbegin();
  for (std::sregex_iterator it(svg.begin(), svg.end(), kText), end; it != end; ++it) {
    const std::smatch& m = *it;
    out.append(at, m[0].first);
    at = m[0].second;
    const std::string attributes =
        " font-size=\"" + m[1].str() + "\" font-family=\"" + m[2].str() + "\" fill=\"white\"";
    const bool name = m[2].str().find("Times") != std::string::npos;
    if (!name && m[1].str() == "7") {
      out += m[0].str();  // a z label, which keeps its place
    } else if (name && !namesDone) {
      out += texts(placed.names, attributes, true);
      namesDone = true;
    } else if (!name && !distancesDone) {
      out += texts(placed.jumps, attributes, false);
      distancesDone = true;
    }
  }
  out.append(at, svg.cend());
  return out;
}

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

// The image averaged over blocks of `n` x `n` pixels.
inline SurfacePtr blocks(cairo_surface_t* image, int n) {
  const int w = cairo_image_surface_get_width(image) / n;
  const int h = cairo_image_surface_get_height(image) / n;
  SurfacePtr out(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  cairo_surface_flush(out.get());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t sum[3] = {0, 0, 0};
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
          for (int c = 0; c < 3; ++c)
            sum[c] += (pixelAt(image, n * x + i, n * y + j) >> (8 * c)) & 0xff;
      std::uint32_t word = 0;
      for (int c = 0; c < 3; ++c)
        word |= (sum[c] / (n * n)) << (8 * c);
      auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(out.get()) +
                                                   y * cairo_image_surface_get_stride(out.get()));
      row[x] = word;
    }
  }
  cairo_surface_mark_dirty(out.get());
  return out;
}

// Peak signal-to-noise ratio of two images of one size, over the three colour channels, in dB.
inline double psnr(cairo_surface_t* a, cairo_surface_t* b) {
  const std::vector<std::uint32_t> pa = testing::pixelsOf(a);
  const std::vector<std::uint32_t> pb = testing::pixelsOf(b);
  double squares = 0;
  for (std::size_t i = 0; i < pa.size(); ++i) {
    for (int c = 0; c < 3; ++c) {
      const double d = static_cast<double>((pa[i] >> (8 * c)) & 0xff) -
                       static_cast<double>((pb[i] >> (8 * c)) & 0xff);
      squares += d * d;
    }
  }
  const double mse = squares / (3.0 * static_cast<double>(pa.size()));
  return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace corv::testing
