// Star symbols as small images, each rendered once per (type, size) and then copied.
//
// A sprite is the map file's star symbol painted with cairo as librsvg paints it: the first jet
// ("NS", "BH"), the black disc, the halo, middle disc and core with their radial gradients, the
// second jet. Its anchor is the star's centre.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "map/scene.h"
#include "render/raster.h"

typedef struct _cairo cairo_t;

namespace corv {

// Paints the symbol of `type` onto `cr` in symbol units, centred at the origin of `cr`'s user
// space; the caller scales and places it.
void paintStarSymbol(cairo_t* cr, const SceneStarType& type);

// One of the two white jets of "NS" and "BH" in symbol units: the first is drawn beneath the
// discs, the second above them.
void paintStarJet(cairo_t* cr, bool second);
// The outline paintStarJet fills, added to cr's path (symbol units, centred at the origin).
void starJetPath(cairo_t* cr, bool second);

// How far the symbol of `type` reaches from its centre, in symbol units.
double symbolReach(const SceneStarType& type);

// The symbol of `type` at `unitScale` view pixels per symbol unit (the text scale times the
// view's pixels per layout unit). Requires unitScale > 0 and finite.
Sprite renderStarSprite(const SceneStarType& type, double unitScale);

// The colour of `type` seen from afar: the symbol's colours averaged by their opacity, opaque.
std::uint32_t starDotColour(const SceneStarType& type);

// The sprites of one scale at a time. Sprites are shared by type name, so a cache serves any
// scene. Asking for a new scale drops the sprites of the previous one: zooming does not pile
// them up.
class StarSprites {
 public:
  const Sprite& sprite(const SceneStarType& type, double unitScale);
  std::uint32_t dotColour(const SceneStarType& type);

  std::size_t spriteCount() const { return sprites_.size(); }

 private:
  double unitScale_ = 0.0;
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_map<std::string, std::uint32_t> dots_;
};

}  // namespace corv
