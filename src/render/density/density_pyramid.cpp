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

DensityPyramid::DensityPyramid(const Scene& scene, const std::function<void()>& poll) {
  const auto check = [&poll] {
    if (poll) poll();
  };
  const MapFrame frame = mapFrameOf(scene);
  const double area = std::max(frame.width, 1.0) * std::max(frame.height, 1.0);
  const double perArea = std::max<double>(static_cast<double>(scene.starCount()), 1.0) / area;
  finestSide_ = std::max(std::sqrt(kDenseStarsPerPixel / perArea),
                         std::sqrt(area / static_cast<double>(kMaxCells)));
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
  // The tone of the cells a view of the whole map is drawn from.
  std::size_t toneLevel = 0;
  for (double perCell = finestStarsPerCell_;
       toneLevel + 1 < sums.size() &&
       (sums[toneLevel].cells().size() > kToneCells || perCell < kStarsPerSample);
       perCell *= 4) {
    ++toneLevel;
  }
  const double toneArea = std::ldexp(1.0, 2 * static_cast<int>(toneLevel));
  const DensityTone tone = toneOf(sums[toneLevel], toneArea);
  check();
  for (std::size_t k = 0; k < sums.size(); ++k) {
    const DensitySums& grid = sums[k];
    const double cellArea = std::ldexp(1.0, 2 * static_cast<int>(k));
    Level level{grid.side(), grid.columns(), grid.rows(), {}, {}};
    const std::size_t size =
        static_cast<std::size_t>(grid.columns() + 3) * static_cast<std::size_t>(grid.rows() + 3);
    level.withWeb.assign(size, 0);
    level.starsOnly.assign(size, 0);
    for (int row = 0; row < grid.rows(); ++row) {
      for (int column = 0; column < grid.columns(); ++column) {
        const DensityCell& cell = grid.at(column, row);
        const std::size_t at = static_cast<std::size_t>(row + 1) * (grid.columns() + 3) +
                               static_cast<std::size_t>(column + 1);
        level.withWeb[at] = cellLight(cell, cellArea, finestSide_, tone, true);
        level.starsOnly[at] = cellLight(cell, cellArea, finestSide_, tone, false);
      }
    }
    levels_.push_back(std::move(level));
    sums[k] = DensitySums(1, 1, 1);  // its memory is no longer needed
    check();
  }
}

const DensityPyramid::Level& DensityPyramid::levelFor(double scale) const {
  // The coarsest level whose cells are no wider than a pixel, or coarser still until a cell
  // holds kStarsPerSample on average.
  std::size_t k = 0;
  double starsPerCell = finestStarsPerCell_;
  while (k + 1 < levels_.size() &&
         (levels_[k + 1].side * scale <= 1.0 || starsPerCell < kStarsPerSample)) {
    ++k;
    starsPerCell *= 4;
  }
  return levels_[k];
}

void DensityPyramid::paint(Raster& raster, const ViewTransform& view, bool web) const {
  if (levels_.empty() || !shows(view.scale)) return;
  const Level& level = levelFor(view.scale);
  const PixelRect clip = raster.clip();
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
  const std::vector<std::uint32_t>& light = web ? level.withWeb : level.starsOnly;
  const std::size_t stride = static_cast<std::size_t>(level.columns) + 3;
  const double cellsPerPixel = 1 / (view.scale * level.side);
  std::vector<Sample> columns;
  columns.reserve(static_cast<std::size_t>(clip.right - clip.left));
  for (int x = clip.left; x < clip.right; ++x)
    columns.push_back(sampleAt((x + 0.5 - view.origin.x) * cellsPerPixel, level.columns));
  // The cells the row's pixels fall between, one more on either side.
  const int firstCell = columns.front().cell;
  const int lastCell = columns.back().cell + 1;
  std::vector<std::uint32_t> between(static_cast<std::size_t>(lastCell - firstCell + 1));
  std::vector<std::uint32_t> row(columns.size());
  for (int y = clip.top; y < clip.bottom; ++y) {
    const Sample down = sampleAt((y + 0.5 - view.origin.y) * cellsPerPixel, level.rows);
    // First down, once per cell across, between the two rows of cells; then across, per pixel.
    const std::uint32_t* above =
        light.data() + static_cast<std::size_t>(down.cell + 1) * stride + 1 + firstCell;
    const std::uint32_t* below = above + stride;
    for (std::size_t c = 0; c < between.size(); ++c)
      between[c] = mix(above[c], below[c], down.weight);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const Sample across = columns[i];
      const std::uint32_t* at = between.data() + (across.cell - firstCell);
      row[i] = mix(at[0], at[1], across.weight);
    }
    raster.overRow(clip.left, y, row.data(), static_cast<int>(row.size()));
  }
}

std::size_t DensityPyramid::memoryBytes() const {
  std::size_t bytes = sizeof(*this);
  for (const Level& level : levels_)
    bytes += (level.withWeb.capacity() + level.starsOnly.capacity()) * sizeof(std::uint32_t);
  return bytes;
}

}  // namespace corv
