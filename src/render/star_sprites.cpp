/*
 * Draws a star symbol as cairo shapes and turns it into small images and single dot colours.
 * paintStarSymbol sets the symbol's look: renderStarSprite rasterises it at a given scale, and
 * starDotColour averages one such rendering. StarSprites keeps both results by type name, so that
 * a repeated request costs a lookup. Pixels are cairo's ARGB32 words with premultiplied colour,
 * which the averaging relies on.
 */
#include "render/star_sprites.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/error.h"

namespace corv {
namespace {

// The offset is a fraction of the gradient's radius, 0 at the centre and 1 at its edge.
struct Stop {
  double offset;
  double opacity;
};

// One disc filled with a radial gradient of one colour, as the map's gradient definitions give
// it: centred, of radius `gradientRadius`, padded beyond its last stop.
void gradientDisc(cairo_t* cr, double radius, double gradientRadius, Rgb colour,
                  std::initializer_list<Stop> stops) {
  cairo_pattern_t* gradient = cairo_pattern_create_radial(0, 0, 0, 0, 0, gradientRadius);
  cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
  for (const Stop& stop : stops) {
    cairo_pattern_add_color_stop_rgba(gradient, stop.offset, colour.r / 255.0, colour.g / 255.0,
                                      colour.b / 255.0, stop.opacity);
  }
  cairo_set_source(cr, gradient);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, radius, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  // cr holds its own reference to the pattern, so this gives up only the one made here.
  cairo_pattern_destroy(gradient);
}

// The elliptical arc of an SVG path with no rotation, from the current point (x1, y1) to
// (x2, y2) (the endpoint-to-centre conversion of SVG 1.1, appendix F.6.5).
void svgArc(cairo_t* cr, double x1, double y1, double rx, double ry, bool largeArc, bool sweep,
            double x2, double y2) {
  const double hx = (x1 - x2) / 2;
  const double hy = (y1 - y2) / 2;
  const double lambda = hx * hx / (rx * rx) + hy * hy / (ry * ry);
  // Radii too small to span the two ends are enlarged until they just do. With radii of 1 and ends
  // 4 apart, hx is 2 and lambda 4, so both radii become 2.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * hy * hy - ry * ry * hx * hx;
  const double den = rx * rx * hy * hy + ry * ry * hx * hx;
  // After such an enlargement num is zero but for rounding, and the max keeps a tiny negative from
  // reaching the root. The sign picks one of the two possible centres. The ends must differ, or
  // den is zero.
  const double root = std::sqrt(std::max(0.0, num / den)) * (largeArc == sweep ? -1 : 1);
  const double cxp = root * rx * hy / ry;
  const double cyp = -root * ry * hx / rx;
  const double cx = cxp + (x1 + x2) / 2;
  const double cy = cyp + (y1 + y2) / 2;
  const double start = std::atan2((hy - cyp) / ry, (hx - cxp) / rx);
  // The difference of two angles may run the wrong way round, so a full turn is added or taken
  // off. From 170 to -170 degrees it is -340, which becomes 20 when sweep is set.
  double sweepAngle = std::atan2((-hy - cyp) / ry, (-hx - cxp) / rx) - start;
  if (sweep && sweepAngle < 0) sweepAngle += 2 * std::numbers::pi;
  if (!sweep && sweepAngle > 0) sweepAngle -= 2 * std::numbers::pi;
  // The ellipse is drawn as a unit circle under a scaled matrix. Cairo transforms points as they
  // are added, so the path outlives the restore.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  if (sweep) {
    cairo_arc(cr, 0, 0, 1, start, start + sweepAngle);
  } else {
    cairo_arc_negative(cr, 0, 0, 1, start, start + sweepAngle);
  }
  cairo_restore(cr);
}

// "m -4,-40 a 6.35,54.2 0 0 1 7,-7.5 l -2.8,48.5 z" under the matrix (a, b, c, d, 0, 0).
void jetPath(cairo_t* cr, double a, double b, double c, double d) {
  cairo_save(cr);
  cairo_matrix_t m;
  cairo_matrix_init(&m, a, b, c, d, 0, 0);
  cairo_transform(cr, &m);
  // The relative path is written out as absolute points: -4 + 7 and -40 - 7.5 give (3, -47.5),
  // then -2.8 and +48.5 give (0.2, 1.0).
  cairo_move_to(cr, -4, -40);
  svgArc(cr, -4, -40, 6.35, 54.2, false, true, 3, -47.5);
  cairo_line_to(cr, 0.2, 1.0);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Starts a new path, so that the fill does not take in an outline left on cr; jetPath alone only
// adds to it.
void jet(cairo_t* cr, double a, double b, double c, double d) {
  cairo_new_path(cr);
  jetPath(cr, a, b, c, d);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

constexpr double kJetReach = 48.0;

// How many pixels of a sprite lie outside the symbol's reach, for anti-aliasing.
constexpr int kSpriteBorder = 1;

}  // namespace

// Both matrices are pure rotations, since 0.8 and 0.6 squared add up to 1, and one is the negative
// of the other: the jets point in opposite directions.
void paintStarJet(cairo_t* cr, bool second) {
  if (second) {
    jet(cr, 0.8, -0.6, 0.6, 0.8);
  } else {
    jet(cr, -0.8, 0.6, -0.6, -0.8);
  }
}

// The matrices must stay the same as in paintStarJet, or the outline and the filled jet would
// part.
void starJetPath(cairo_t* cr, bool second) {
  if (second) {
    jetPath(cr, 0.8, -0.6, 0.6, 0.8);
  } else {
    jetPath(cr, -0.8, 0.6, -0.6, -0.8);
  }
}

// The order matters: the black disc hides what lies beneath out to 55 s, and the gradients then
// blend over it. The jets do not scale with s, unlike the discs: at size 0.5 the halo's radius is
// 50, but a jet keeps its length.
void paintStarSymbol(cairo_t* cr, const SceneStarType& type) {
  const double s = type.size;
  if (type.jets) paintStarJet(cr, false);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 55 * s, 0, 2 * std::numbers::pi);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_fill(cr);
  gradientDisc(cr, 100 * s, 100 * s, type.colours[0], {{0, 1}, {1, 0}});
  // The gradient ends at 56.25 s and the disc at 75 s; padding repeats the last stop, so the ring
  // between them is transparent.
  gradientDisc(cr, 75 * s, 56.25 * s, type.colours[1], {{0, 1}, {0.54545, 1}, {1, 0}});
  gradientDisc(cr, 50 * s, 50 * s, type.colours[2], {{0, 1}, {0.5, 0.86432}, {1, 0}});
  if (type.jets) paintStarJet(cr, true);
}

double symbolReach(const SceneStarType& type) {
  return std::max(100 * type.size, type.jets ? kJetReach : 0.0);
}

Sprite renderStarSprite(const SceneStarType& type, double unitScale) {
  // A reach of 12.3 pixels gives 13 + 1 = 14, hence a sprite 28 pixels square with the star's
  // centre at (14, 14).
  const int half = static_cast<int>(std::ceil(symbolReach(type) * unitScale)) + kSpriteBorder;
  Sprite sprite;
  sprite.width = sprite.height = 2 * half;
  sprite.originX = sprite.originY = half;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite.width, sprite.height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports failure through a surface in an error state, which is still released before
    // the throw.
    cairo_surface_destroy(surface);
    throw Error(Error::Kind::kTooLarge, "cannot make the image of a star", {},
                std::to_string(sprite.width));
  }
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, half, half);
  cairo_scale(cr, unitScale, unitScale);
  paintStarSymbol(cr, type);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  sprite.pixels.resize(static_cast<std::size_t>(sprite.width) * sprite.height);
  // Copied row by row because cairo's stride may be longer than a row of pixels.
  for (int y = 0; y < sprite.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    std::copy(row, row + sprite.width, sprite.pixels.begin() + std::ptrdiff_t{y} * sprite.width);
  }
  cairo_surface_destroy(surface);
  return sprite;
}

std::uint32_t starDotColour(const SceneStarType& type) {
  // Large enough for the gradients to show, small enough to be quick.
  const Sprite reference = renderStarSprite(type, 12.0 / symbolReach(type));
  // The channels are premultiplied, so plain sums already weight the colours by opacity. Index 3
  // is the alpha.
  double sum[4] = {0, 0, 0, 0};
  for (std::uint32_t pixel : reference.pixels) {
    for (int c = 0; c < 4; ++c)
      sum[c] += (pixel >> (8 * c)) & 0xff;
  }
  if (sum[3] <= 0) return 0xff000000u;
  // Un-premultiplied average, then lifted so that its brightest channel is full: a dot must
  // stand out on the black background.
  const double peak = std::max({sum[0], sum[1], sum[2], 1.0});
  // Dividing by the peak also cancels the opacity: sums of 300, 200 and 100 become 255, 170 and
  // 85. The floor of 1.0 above keeps an all-black symbol from dividing by zero.
  std::uint32_t word = 0xff000000u;
  for (int c = 0; c < 3; ++c)
    word |= static_cast<std::uint32_t>(255 * sum[c] / peak + 0.5) << (8 * c);
  return word;
}

// The returned reference holds until a call with another scale clears the map. Scales are compared
// exactly, so even a tiny zoom step renders anew. The name is the whole key: types that share one
// must look alike.
const Sprite& StarSprites::sprite(const SceneStarType& type, double unitScale) {
  if (unitScale != unitScale_) {
    sprites_.clear();
    unitScale_ = unitScale;
  }
  const auto found = sprites_.find(type.name);
  if (found != sprites_.end()) return found->second;
  return sprites_.emplace(type.name, renderStarSprite(type, unitScale)).first->second;
}

// Dot colours do not depend on the scale, so they survive a zoom.
std::uint32_t StarSprites::dotColour(const SceneStarType& type) {
  const auto found = dots_.find(type.name);
  if (found != dots_.end()) return found->second;
  return dots_.emplace(type.name, starDotColour(type)).first->second;
}

}  // namespace corv
