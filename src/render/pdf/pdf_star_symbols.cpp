#include "render/pdf/pdf_star_symbols.h"

#include <cairo.h>

#include <algorithm>
#include <iterator>

#include "render/star_disc.h"
#include "render/star_sprites.h"

namespace corv {
namespace {

// The rings' outer radii over the type's size, from the halo's edge inwards: a few for the faint
// halo, more within the black disc where the colour changes fast.
constexpr double kBlackDisc = 55.0;
constexpr double kRingRadii[] = {100, 85, 70, 55, 47, 39, 31, 23, 15, 8};

// The jet's outline as cairo makes it, flattened to polygons in layout units.
std::vector<std::vector<Point>> jetPolygons(double scale, bool second) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  cairo_set_tolerance(cr, 0.01);
  starJetPath(cr, second);
  cairo_identity_matrix(cr);
  cairo_path_t* path = cairo_copy_path_flat(cr);
  std::vector<std::vector<Point>> polygons;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t& data = path->data[i];
    if (data.header.type == CAIRO_PATH_MOVE_TO) polygons.emplace_back();
    if ((data.header.type == CAIRO_PATH_MOVE_TO || data.header.type == CAIRO_PATH_LINE_TO) &&
        !polygons.empty()) {
      polygons.back().push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
    }
  }
  cairo_path_destroy(path);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  std::erase_if(polygons, [](const std::vector<Point>& p) { return p.size() < 3; });
  return polygons;
}

// The disc's colour at `offset` (0 at the centre to 1 at the halo's edge), between its stops.
DiscStop colourAt(const std::vector<DiscStop>& stops, double offset) {
  if (offset <= stops.front().offset) return stops.front();
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (offset > stops[i].offset) continue;
    const DiscStop& a = stops[i - 1];
    const DiscStop& b = stops[i];
    const double t = (offset - a.offset) / std::max(b.offset - a.offset, 1e-9);
    return {offset, a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b)};
  }
  return stops.back();
}

}  // namespace

PdfStarSymbols::PdfStarSymbols(const Scene& scene) {
  for (std::size_t t = 0; t < scene.types.size(); ++t) {
    const SceneStarType& type = scene.types[t];
    const std::vector<DiscStop> stops = starDiscStops(type);
    const std::size_t count = std::size(kRingRadii);
    double brightest = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      const double inner = i + 1 < count ? kRingRadii[i + 1] : 0.0;
      const DiscStop colour = colourAt(stops, (kRingRadii[i] + inner) / 2 / 100.0);
      // A ring never goes before one outside it of its own star, which would cover it.
      brightest = std::max(brightest, 0.3 * colour.r + 0.59 * colour.g + 0.11 * colour.b);
      rings_.push_back({static_cast<std::uint8_t>(t), kRingRadii[i] * type.size * scene.scale,
                        colour.r, colour.g, colour.b, kRingRadii[i] > kBlackDisc, brightest});
    }
    jets_.emplace_back();
    if (type.jets) {
      jets_.back()[0] = jetPolygons(scene.scale, false);
      jets_.back()[1] = jetPolygons(scene.scale, true);
    }
  }
  std::stable_sort(rings_.begin(), rings_.end(),
                   [](const Ring& a, const Ring& b) { return a.brightness < b.brightness; });
}

}  // namespace corv
