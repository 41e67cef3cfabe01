#include "render/density/density_tone.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corv {
namespace {

// Neither knee may be zero: an empty map still has a curve.
constexpr double kLeast = 1e-9;
// The knees lie this far below the mean densities: a map's typical cell is half lit, and the
// curve is about logarithmic from there up, so that twice the stars look equally brighter
// wherever they are.
constexpr double kKneeBelowMean = 2.0;
// Full brightness lies at least this far above the mean densities: an even field is not
// stretched until its chance differences look like clusters.
constexpr double kFullAboveMean = 4.0;

double curve(double density, double knee, double full) {
  if (!(density > 0)) return 0.0;
  if (density >= full) return 1.0;
  return std::asinh(density / knee) / std::asinh(full / knee);
}

double percentile(std::vector<double>& values, double share) {
  if (values.empty()) return 0.0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

std::uint32_t channel(double value) {
  return static_cast<std::uint32_t>(std::clamp(value, 0.0, 255.0) + 0.5);
}

}  // namespace

DensityTone toneOf(const DensitySums& sums, double area) {
  std::vector<double> stars;
  std::vector<double> lines;
  double starTotal = 0;
  double lineTotal = 0;
  const double unitSide = std::sqrt(area);
  for (const DensityCell& cell : sums.cells()) {
    const double starDensity = cell.stars / area;
    const double lineDensity = cell.line / (sums.side() / unitSide) / area;
    starTotal += starDensity;
    lineTotal += lineDensity;
    if (cell.stars > 0) stars.push_back(starDensity);
    if (cell.line > 0) lines.push_back(lineDensity);
  }
  const auto count = static_cast<double>(std::max<std::size_t>(sums.cells().size(), 1));
  DensityTone tone;
  const double starMean = std::max(kLeast, starTotal / count);
  const double lineMean = std::max(kLeast, lineTotal / count);
  tone.starKnee = starMean / kKneeBelowMean;
  tone.lineKnee = lineMean / kKneeBelowMean;
  tone.starFull = std::max(kFullAboveMean * starMean, percentile(stars, 0.995));
  tone.lineFull = std::max(kFullAboveMean * lineMean, percentile(lines, 0.995));
  return tone;
}

double starBrightness(double density, const DensityTone& tone) {
  return curve(density, tone.starKnee, tone.starFull);
}

double webOpacity(double density, const DensityTone& tone) {
  return kWebOpacity * curve(density, tone.lineKnee, tone.lineFull);
}

std::uint32_t starLight(const DensityCell& cell, double area, const DensityTone& tone) {
  if (cell.stars == 0) return 0;
  const double bright = starBrightness(cell.stars / area, tone);
  const double perStar = bright / cell.stars;
  const std::uint32_t alpha = channel(255 * bright);
  const std::uint32_t red = std::min(alpha, channel(cell.red * perStar));
  const std::uint32_t green = std::min(alpha, channel(cell.green * perStar));
  const std::uint32_t blue = std::min(alpha, channel(cell.blue * perStar));
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

std::uint8_t webLight(const DensityCell& cell, double area, double unitSide,
                      const DensityTone& tone) {
  return static_cast<std::uint8_t>(channel(255 * webOpacity(cell.line / unitSide / area, tone)));
}

}  // namespace corv
