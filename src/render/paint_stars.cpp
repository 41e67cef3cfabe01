// The star symbols of a frame: dots, sprites, or shapes for the very large.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "render/paint_layers.h"

namespace corv {
namespace {

// The per-type choices of one frame, made on first use.
class FrameTypes {
 public:
  // Both caches start with one empty entry per scene type, so a type's index must lie below
  // scene.types.size().
  FrameTypes(const Scene& scene, double unitScale, StarSprites& sprites)
      : scene_(scene),
        unitScale_(unitScale),
        sprites_(sprites),
        sprite_(scene.types.size(), nullptr),
        dot_(scene.types.size(), 0) {}

  // The same measure as in onlyDots(), for one type: unitScale_ is the scene's scale times the
  // view's.
  bool isDot(std::uint8_t t) const { return 100 * scene_.types[t].size * unitScale_ < kDotRadius; }
  // The symbol's full width in pixels plus 2 is what counts: a reach of 10 at a unit scale of 3
  // gives 62.
  bool isShape(std::uint8_t t) const {
    return 2 * symbolReach(scene_.types[t]) * unitScale_ + 2 > kMaxSpriteSide;
  }

  // Keeps the address of what sprites_ returns, which must stay valid while other types' sprites
  // are made.
  const Sprite& sprite(std::uint8_t t) {
    if (sprite_[t] == nullptr) sprite_[t] = &sprites_.sprite(scene_.types[t], unitScale_);
    return *sprite_[t];
  }

  std::uint32_t dotColour(std::uint8_t t) {
    // 0 means not asked yet; a colour that really is 0 is merely asked for again each time.
    if (dot_[t] == 0) dot_[t] = sprites_.dotColour(scene_.types[t]);
    return dot_[t];
  }

 private:
  const Scene& scene_;
  double unitScale_;
  StarSprites& sprites_;
  std::vector<const Sprite*> sprite_;
  std::vector<std::uint32_t> dot_;
};

// Cairo must hear of pixels written without it before it draws, and must finish its own drawing
// before others touch the pixels again: hence mark_dirty first and flush last.
void paintShape(const Frame& frame, const SceneStarType& type, Point at, double unitScale) {
  cairo_surface_t* target = cairo_get_target(frame.cr);
  cairo_surface_mark_dirty(target);
  cairo_save(frame.cr);
  cairo_translate(frame.cr, at.x, at.y);
  cairo_scale(frame.cr, unitScale, unitScale);
  paintStarSymbol(frame.cr, type);
  cairo_restore(frame.cr);
  cairo_surface_flush(target);
}

}  // namespace

// The largest type decides for all; a scene without types gives true.
bool onlyDots(const Frame& frame) {
  double largest = 0;
  for (const SceneStarType& type : frame.scene.types)
    largest = std::max(largest, type.size);
  return 100 * largest * frame.scene.scale * frame.view.scale < kDotRadius;
}

// Takes the stars straight from the index, without going through their systems. The result counts
// the stars handed to the raster, wherever they land.
std::size_t paintDots(const Frame& frame, StarSprites& sprites) {
  std::vector<std::uint32_t> colours;
  for (const SceneStarType& type : frame.scene.types)
    colours.push_back(sprites.dotColour(type));
  std::vector<std::span<const IndexedStar>> runs;
  frame.index.starsNear(frame.visible, frame.index.maxSymbolRadius(), runs);
  const ViewTransform& v = frame.view;
  std::size_t dots = 0;
  for (const auto& run : runs) {
    pollAt(frame, run.size());
    for (const IndexedStar& star : run)
      frame.raster.dot(star.x * v.scale + v.origin.x, star.y * v.scale + v.origin.y,
                       colours[star.type]);
    dots += run.size();
  }
  return dots;
}

void paintStars(const Frame& frame, const std::vector<std::uint32_t>& systems,
                StarSprites& sprites) {
  const Scene& scene = frame.scene;
  const double unitScale = scene.scale * frame.view.scale;
  FrameTypes types(scene, unitScale, sprites);
  for (std::uint32_t i : systems) {
    pollAt(frame);
    const Point group = scene.groupPos(i);
    for (const SceneStar& star : scene.stars(i)) {
      // The offsets dx and dy count in sizes of the star's own type: size 2 at scene scale 0.5
      // with dx 3 moves the star 3 layout units. The view's scale comes in with toView().
      const double shift = scene.types[star.type].size * scene.scale;
      const Point at = frame.view.toView({group.x + shift * star.dx, group.y + shift * star.dy});
      if (types.isDot(star.type)) {
        frame.raster.dot(at.x, at.y, types.dotColour(star.type));
      } else if (types.isShape(star.type)) {
        paintShape(frame, scene.types[star.type], at, unitScale);
      } else {
        frame.raster.sprite(types.sprite(star.type), at.x, at.y);
      }
    }
  }
}

}  // namespace corv
