#include "render/star_disc.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corv {
namespace {

// Radii of the symbol's layers over its size factor, as the map file draws them.
constexpr double kHalo = 100.0;
constexpr double kMiddleGradient = 56.25;
constexpr double kMiddleFlat = 0.54545;  // of the middle gradient's radius
constexpr double kCore = 50.0;
constexpr double kCoreMidOpacity = 0.86432;

// Linear between (x0, y0) and (x1, y1), y0 before, y1 after.
double ramp(double x, double x0, double y0, double x1, double y1) {
  if (x <= x0) return y0;
  if (x >= x1) return y1;
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// The opacities of the halo, the middle disc and the core at `d` symbol units over s.
std::array<double, 3> opacitiesAt(double d) {
  const double halo = ramp(d, 0, 1, kHalo, 0);
  const double middle = ramp(d, kMiddleFlat * kMiddleGradient, 1, kMiddleGradient, 0);
  const double core = d < kCore / 2 ? ramp(d, 0, 1, kCore / 2, kCoreMidOpacity)
                                    : ramp(d, kCore / 2, kCoreMidOpacity, kCore, 0);
  return {halo, middle, core};
}

DiscStop stopAt(const SceneStarType& type, double d) {
  const std::array<double, 3> alpha = opacitiesAt(d);
  double channel[3] = {0, 0, 0};  // over black
  for (int layer = 0; layer < 3; ++layer) {
    const Rgb& c = type.colours[layer];
    const double value[3] = {c.r / 255.0, c.g / 255.0, c.b / 255.0};
    for (int k = 0; k < 3; ++k)
      channel[k] = value[k] * alpha[layer] + channel[k] * (1 - alpha[layer]);
  }
  return {d / kHalo, channel[0], channel[1], channel[2]};
}

}  // namespace

std::vector<DiscStop> starDiscStops(const SceneStarType& type) {
  // The opacities are linear between these distances; the composite is a low polynomial
  // between them, close enough to linear over a few units.
  std::vector<double> at = {0,     kCore / 2,       kMiddleFlat * kMiddleGradient,
                            kCore, kMiddleGradient, kHalo};
  constexpr int kSteps = 24;
  for (int i = 1; i < kSteps; ++i)
    at.push_back(kMiddleGradient * i / kSteps);
  std::sort(at.begin(), at.end());
  at.erase(
      std::unique(at.begin(), at.end(), [](double a, double b) { return std::abs(a - b) < 0.5; }),
      at.end());
  std::vector<DiscStop> stops;
  for (double d : at)
    stops.push_back(stopAt(type, d));
  return stops;
}

}  // namespace corv
