// A prepared picture of a large map: the light of its stars and jump lines (density_tone.h) on
// grids of cells, each level's cells twice as wide as the one before, made once per scene.
//
// A view whose pixels each cover more than kDenseStarsPerPixel stars on average shows the map
// as a density, not as stars one by one. Its frame is drawn from the level whose cells are just
// smaller than its pixels, sampled between cell centres, so that it costs what the screen costs
// whatever the size of the sector: the web of the jump lines from there, as sharp as the pixels
// allow, the stars from that level or a coarser one, until a cell holds enough stars that its sum
// tells the density rather than chance. Views closer in are left to the exact painter: where this
// picture shows, the stars are dots anyway, and where they are few enough to matter one by one
// they are drawn as ever.
//
// The finest level's cell is the pixel at which a view turns dense, but never finer than makes
// kMaxCells cells over the map. A pyramid keeps a colour word and a byte a cell over all its
// levels, about 7 bytes a cell of the finest level (at most some 15 MB), and needs about 27 more
// while it is made.
//
// Immutable once made; it may be shared between threads. It refers to nothing: a renamed copy of
// its scene, which moves no star, may keep using it, but a scene with other stars or jumps needs
// a pyramid of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "map/scene.h"
#include "render/density/density_sums.h"
#include "render/density/density_tone.h"
#include "render/raster.h"
#include "render/view_transform.h"

namespace corv {

inline constexpr double kDenseStarsPerPixel = 0.25;
inline constexpr std::size_t kMaxCells = std::size_t{1} << 21;

class DensityPyramid {
 public:
  // Whether any view of `scene` would be dense: its fitted view in a view of 1024 x 1024
  // pixels. Smaller maps are always drawn star by star and need no pyramid.
  static bool worthMaking(const Scene& scene);

  // Whether the pyramid of `scene`, when worth making, would show a view of `scale` pixels per
  // layout unit: lets a one-off picture skip making a pyramid it would not use.
  static bool wouldShow(const Scene& scene, double scale);

  // The pyramid of `scene`'s stars and jumps over its map frame. `poll`, when set, is called
  // between the stages of the work; what it throws stops the work and leaves this constructor.
  // Throws as mapFrameOf for a scene without a map size.
  explicit DensityPyramid(const Scene& scene, const std::function<void()>& poll = {});

  // The side of a cell of the finest level, layout units: the pixel size from which views are
  // dense.
  double finestSide() const { return finestSide_; }

  // Whether a view of `scale` pixels per layout unit is dense, to be painted from here.
  bool shows(double scale) const { return scale > 0 && 1 / scale >= finestSide_; }

  // Composites the picture of `view` over the raster's pixels within its clip: the stars, over
  // the jump lines' web when `web` holds. Requires shows(view.scale).
  void paint(Raster& raster, const ViewTransform& view, bool web) const;

  std::size_t levelCount() const { return levels_.size(); }
  std::size_t memoryBytes() const;

 private:
  // A level's cells as light, each row with a border of transparent cells, one before it and
  // two after, and as many rows above and below: sampling near the edge needs no checks.
  struct Level {
    double side = 0.0;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint32_t> stars;
    std::vector<std::uint8_t> web;
  };
  // The light of the sums of one level, a cell of which is `cellArea` finest cells.
  Level lightOf(const DensitySums& grid, double cellArea, const DensityTone& tone) const;
  // The level the stars of a view are drawn from, and the one for the web of its jump lines.
  const Level& starLevelFor(double scale) const;
  const Level& webLevelFor(double scale) const;

  double finestSide_ = 1.0;
  double finestStarsPerCell_ = 0.0;
  std::vector<Level> levels_;
};

}  // namespace corv
