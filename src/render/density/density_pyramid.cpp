#include "render/density/density_pyramid.h"

#include <algorithm>
#include <cmath>

#include "render/density/density_sums.h"
#include "render/density/density_tone.h"

namespace corv {
namespace {

// The side of the view, in pixels, whose fitted view decides whether a pyramid is worth making.
constexpr double kLargeView = 1024.0;
// The tone is taken from a level with at most this many cells: about what a view of the whole
// map shows.
constexpr std::size_t kToneCells = std::size_t{1} << 20;
// A view is drawn from cells that hold at least this many stars on average, where its pixels
// would hold fewer: a pixel's few stars are mostly chance (shot noise), the sums of a few pixels
// show where the map is dense and where it is empty.
constexpr double kStarsPerSample = 16.0;
// Levels stop when the whole map is this few cells across.
constexpr int kCoarsest = 4;

// `word` scaled by `weight` / 256 on all four channels, weight 0 to 256.
std::uint32_t part(std::uint32_t word, std::uint32_t weight) {
  const std::uint32_t rb = ((word & 0x00ff00ffu) * weight >> 8) & 0x00ff00ffu;
  const std::uint32_t ag = (((word >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
  return rb | ag;
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weightOfB) {
  return part(a, 256 - weightOfB) + part(b, weightOfB);
}

// Where a pixel's centre falls between the centres of a level's cells: the cell before it
// (-1 to count, the border included) and the weight of the one after, 0 to 256.
struct Sample {
  int cell = 0;
  std::uint32_t weight = 0;
};

Sample sampleAt(double cells, int count) {
  const double at = cells - 0.5;
  if (!(at >= -1)) return {-1, 0};
  if (at >= count) return {count, 0};
  const double below = std::floor(at);
  return {static_cast<int>(below), static_cast<std::uint32_t>((at - below) * 256 + 0.5)};
}

}  // namespace

bool DensityPyramid::worthMaking(const Scene& scene) {
  return static_cast<double>(scene.starCount()) >= kDenseStarsPerPixel * kLargeView * kLargeView;
}

namespace {

// The side of the finest cells of `frame`'s pyramid for `stars` stars (see the header).
double finestSideOf(const MapFrame& frame, std::size_t stars) {
  const double area = std::max(frame.width, 1.0) * std::max(frame.height, 1.0);
  const double perArea = std::max<double>(static_cast<double>(stars), 1.0) / area;
  return std::max(std::sqrt(kDenseStarsPerPixel / perArea),
                  std::sqrt(area / static_cast<double>(kMaxCells)));
}

// The level whose tone a view of the whole map shows: at most kToneCells cells, each holding
// kStarsPerSample stars on average, as far as the levels go.
std::size_t toneLevelOf(const std::vector<DensitySums>& sums, double finestStarsPerCell) {
  std::size_t level = 0;
  for (double perCell = finestStarsPerCell;
       level + 1 < sums.size() &&
       (sums[level].cells().size() > kToneCells || perCell < kStarsPerSample);
       perCell *= 4) {
    ++level;
  }
  return level;
}

// The area of a cell of level `level` in cells of the finest.
double cellAreaOf(std::size_t level) {
  return std::ldexp(1.0, 2 * static_cast<int>(level));
}

}  // namespace

bool DensityPyramid::wouldShow(const Scene& scene, double scale) {
  return worthMaking(scene) && scale > 0 &&
         1 / scale >= finestSideOf(mapFrameOf(scene), scene.starCount());
}

DensityPyramid::DensityPyramid(const Scene& scene, const std::function<void()>& poll) {
  const auto check = [&poll] {
    if (poll) poll();
  };
  const MapFrame frame = mapFrameOf(scene);
  finestSide_ = finestSideOf(frame, scene.starCount());
  const auto cellsAcross = [this](double extent) {
    return std::max(1, static_cast<int>(std::ceil(extent / finestSide_)));
  };
  std::vector<DensitySums> sums;
  sums.push_back(DensitySums::ofScene(scene, finestSide_, cellsAcross(frame.width),
                                      cellsAcross(frame.height), poll));
  finestStarsPerCell_ =
      static_cast<double>(scene.starCount()) / static_cast<double>(sums.back().cells().size());
  check();
  while (sums.back().columns() > kCoarsest || sums.back().rows() > kCoarsest) {
    sums.push_back(sums.back().halved());
    check();
  }
  const std::size_t toneLevel = toneLevelOf(sums, finestStarsPerCell_);
  const DensityTone tone = toneOf(sums[toneLevel], cellAreaOf(toneLevel));
  for (std::size_t k = 0; k < sums.size(); ++k) {
    check();
    levels_.push_back(lightOf(sums[k], cellAreaOf(k), tone));
    sums[k] = DensitySums(1, 1, 1);  // frees the sums, which are light now
  }
}

DensityPyramid::Level DensityPyramid::lightOf(const DensitySums& grid, double cellArea,
                                              const DensityTone& tone) const {
  Level level{grid.side(), grid.columns(), grid.rows(), {}, {}};
  const auto stride = static_cast<std::size_t>(grid.columns()) + 3;
  const std::size_t size = stride * (static_cast<std::size_t>(grid.rows()) + 3);
  level.stars.assign(size, 0);
  level.web.assign(size, 0);
  for (int row = 0; row < grid.rows(); ++row) {
    for (int column = 0; column < grid.columns(); ++column) {
      const DensityCell& cell = grid.at(column, row);
      const std::size_t at =
          static_cast<std::size_t>(row + 1) * stride + static_cast<std::size_t>(column + 1);
      level.stars[at] = starLight(cell, cellArea, tone);
      level.web[at] = webLight(cell, cellArea, finestSide_, tone);
    }
  }
  return level;
}

const DensityPyramid::Level& DensityPyramid::webLevelFor(double scale) const {
  // The coarsest level whose cells are no wider than a pixel.
  std::size_t k = 0;
  while (k + 1 < levels_.size() && levels_[k + 1].side * scale <= 1.0)
    ++k;
  return levels_[k];
}

const DensityPyramid::Level& DensityPyramid::starLevelFor(double scale) const {
  // That one, or coarser still until a cell holds kStarsPerSample on average.
  auto k = static_cast<std::size_t>(&webLevelFor(scale) - levels_.data());
  double starsPerCell = finestStarsPerCell_ * std::ldexp(1.0, 2 * static_cast<int>(k));
  for (; k + 1 < levels_.size() && starsPerCell < kStarsPerSample; starsPerCell *= 4)
    ++k;
  return levels_[k];
}

namespace {

// Where the pixels of a clip's columns fall between the cells of a level, and the range of cells
// (one more on either side) that a row of them reads.
struct ColumnSamples {
  ColumnSamples(int left, int right, double originX, double cellsPerPixel, int cells) {
    samples.reserve(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x)
      samples.push_back(sampleAt((x + 0.5 - originX) * cellsPerPixel, cells));
    first = samples.front().cell;
    count = static_cast<std::size_t>(samples.back().cell + 2 - first);
  }
  std::vector<Sample> samples;
  int first = 0;
  std::size_t count = 0;
};

// `word` under `above`: what shows through where `above` is not opaque, premultiplied.
std::uint32_t under(std::uint32_t above, std::uint32_t word) {
  return above + part(word, 256 - ((above >> 24) + (above >> 31)));
}

}  // namespace

namespace {

// One level as a view samples it: where each column's pixels fall between its cells, and the
// row of cells between the two rows of cells that the pixel row falls between, mixed down once
// per cell across for the row.
template <typename Cell>
class LevelSampler {
 public:
  LevelSampler(const std::vector<Cell>& cells, int columns, int rows, double cellsPerPixel,
               const PixelRect& clip, double originX)
      : cells_(cells),
        stride_(static_cast<std::size_t>(columns) + 3),
        rows_(rows),
        cellsPerPixel_(cellsPerPixel),
        columns_(clip.left, clip.right, originX, cellsPerPixel, columns),
        between_(columns_.count) {}

  // Mixes down the cells for the pixel row whose centre lies `centre` pixels below the origin.
  template <typename Mix>
  void mixDown(double centre, Mix mixCells) {
    const Sample down = sampleAt(centre * cellsPerPixel_, rows_);
    const Cell* above =
        cells_.data() + static_cast<std::size_t>(down.cell + 1) * stride_ + 1 + columns_.first;
    for (std::size_t c = 0; c < between_.size(); ++c)
      between_[c] = mixCells(above[c], above[c + stride_], down.weight);
  }

  // The mixed cells at either side of the centre of the row's pixel `i` (from the clip's left),
  // and the weight of the second.
  const std::uint32_t* around(std::size_t i, std::uint32_t& weight) const {
    const Sample across = columns_.samples[i];
    weight = across.weight;
    return between_.data() + (across.cell - columns_.first);
  }

 private:
  const std::vector<Cell>& cells_;
  std::size_t stride_;
  int rows_;
  double cellsPerPixel_;
  ColumnSamples columns_;
  std::vector<std::uint32_t> between_;
};

}  // namespace

void DensityPyramid::paint(Raster& raster, const ViewTransform& view, bool web) const {
  if (levels_.empty() || !shows(view.scale)) return;
  const PixelRect clip = raster.clip();
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
  const Level& starLevel = starLevelFor(view.scale);
  const Level& webLevel = webLevelFor(view.scale);
  LevelSampler stars(starLevel.stars, starLevel.columns, starLevel.rows,
                     1 / (view.scale * starLevel.side), clip, view.origin.x);
  LevelSampler lines(webLevel.web, webLevel.columns, webLevel.rows,
                     1 / (view.scale * webLevel.side), clip, view.origin.x);
  const auto whiteBetween = [](std::uint8_t a, std::uint8_t b, std::uint32_t weight) {
    return ((a * (256 - weight) + b * weight) >> 8) * 0x01010101u;
  };
  std::vector<std::uint32_t> row(static_cast<std::size_t>(clip.right - clip.left));
  for (int y = clip.top; y < clip.bottom; ++y) {
    const double centre = y + 0.5 - view.origin.y;
    stars.mixDown(centre, mix);
    if (web) lines.mixDown(centre, whiteBetween);
    for (std::size_t i = 0; i < row.size(); ++i) {
      std::uint32_t weight = 0;
      const std::uint32_t* at = stars.around(i, weight);
      row[i] = mix(at[0], at[1], weight);
      if (web) {
        // Across, the nearest cell: the web's cells are no wider than a pixel.
        const std::uint32_t* white = lines.around(i, weight);
        row[i] = under(row[i], white[weight >= 128 ? 1 : 0]);
      }
    }
    raster.overRow(clip.left, y, row.data(), static_cast<int>(row.size()));
  }
}

std::size_t DensityPyramid::memoryBytes() const {
  std::size_t bytes = sizeof(*this);
  for (const Level& level : levels_)
    bytes += level.stars.capacity() * sizeof(std::uint32_t) + level.web.capacity();
  return bytes;
}

}  // namespace corv
