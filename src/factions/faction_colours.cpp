#include "factions/faction_colours.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace corv {
namespace {

struct Rgb {
  double r, g, b;  // 0 to 1, gamma encoded
};

// HSL to sRGB: hue in degrees, saturation and lightness 0 to 1.
Rgb fromHsl(double hue, double saturation, double lightness) {
  const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
  const auto channel = [&](double n) {
    const double k = std::fmod(n + hue / 30, 12);
    return lightness - chroma / 2 * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  return {channel(0), channel(8), channel(4)};
}

double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const Rgb& c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastOf(const Rgb& c) {
  return (luminance(c) + 0.05) / 0.05;
}

int byte(double channel) {
  return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

std::string hexOf(const Rgb& c) {
  return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

// The colour of hue step `step` of `count`: lighter where the eye sees a hue as dark (blues,
// purples), until it reads on black. The lightness steps of neighbouring hues differ.
Rgb colourOfStep(std::size_t step, std::size_t count, double startHue) {
  constexpr std::array<double, 3> kLightness{0.62, 0.74, 0.54};
  constexpr double kSaturation = 0.78;
  const double hue =
      std::fmod(startHue + 360.0 * static_cast<double>(step) / static_cast<double>(count), 360.0);
  double lightness = count < 3 ? kLightness[0] : kLightness[step % kLightness.size()];
  Rgb colour = fromHsl(hue, kSaturation, lightness);
  while (contrastOf(colour) < kMinContrastOnBlack && lightness < 0.95) {
    lightness += 0.02;
    colour = fromHsl(hue, kSaturation, lightness);
  }
  return colour;
}

// A stride through the hue steps, prime to `count`, near count / golden ratio: consecutive
// factions land far apart on the circle and every step is taken once.
std::size_t strideFor(std::size_t count) {
  auto stride = static_cast<std::size_t>(std::lround(static_cast<double>(count) * 0.382));
  stride = std::max<std::size_t>(stride, 1);
  while (std::gcd(stride, count) != 1)
    ++stride;
  return stride;
}

}  // namespace

std::vector<std::string> factionColours(std::size_t count, RandomSource& random) {
  std::vector<std::string> colours;
  if (count == 0) return colours;
  const auto startHue = static_cast<double>(random.draw(0, 359));
  const std::size_t stride = strideFor(count);
  for (std::size_t i = 0; i < count; ++i)
    colours.push_back(hexOf(colourOfStep(i * stride % count, count, startHue)));
  return colours;
}

double contrastOnBlack(const std::string& colour) {
  const auto channel = [&](std::size_t at) {
    return std::stoi(colour.substr(at, 2), nullptr, 16) / 255.0;
  };
  return contrastOf({channel(1), channel(3), channel(5)});
}

}  // namespace corv
