// How the page draws each kind of star: rings of flat colour, and the jets of the types that have
// them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "map/scene.h"
#include "render/view_transform.h"

namespace corv {

// Each star type's symbol of `scene` at the scene's scale in layout units, as the page draws
// it: the disc as rings of flat colour from the outside in, each the colour the disc's gradient
// (star_disc.h) has halfway across it, and the jets of the types that have them. Opaque, so that
// readers need neither soft masks nor blending: the halo's rings beyond the black disc go
// beneath the grid and the jump lines, as they show through the halo in the map file, and the
// rings within it over them. Where stars overlap, the rings of all stars are drawn from the
// darkest to the brightest (a star's own from the outside in), so that the brighter of two shows
// as where the map file's halos add up.
class PdfStarSymbols {
 public:
  explicit PdfStarSymbols(const Scene& scene);

  struct Ring {
    std::uint8_t type = 0;
    double radius = 0.0;  // layout units
    double r = 0.0, g = 0.0, b = 0.0;
    bool halo = false;        // beyond the black disc
    double brightness = 0.0;  // the order they are drawn in, darkest first
  };
  // Every type's rings, in the order they are drawn.
  const std::vector<Ring>& rings() const { return rings_; }
  // The path of a type's jet (first or second), in layout units around the star's centre;
  // empty for a type without jets.
  const std::vector<std::vector<Point>>& jet(std::uint8_t type, bool second) const {
    return jets_[type][second ? 1 : 0];
  }

 private:
  std::vector<Ring> rings_;
  // By type, the two jets, each a list of closed polygons.
  std::vector<std::array<std::vector<std::vector<Point>>, 2>> jets_;
};

}  // namespace corv
