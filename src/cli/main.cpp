// corvantis-cli: a sector generated headless, reproducibly.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "common/error.h"
#include "stars/sector.h"

namespace {

int run(int argc, char** argv) {
  CLI::App app{"Generates a random star sector."};
  std::int64_t width = 20;
  std::int64_t height = 20;
  std::int64_t thickness = 20;
  double density = 0.004;
  std::optional<std::uint64_t> seed;
  app.add_option("--width", width, "sector width in cells")->capture_default_str();
  app.add_option("--height", height, "sector height in cells")->capture_default_str();
  app.add_option("--thickness", thickness, "sector thickness in layers")->capture_default_str();
  app.add_option("--density", density, "systems per cell")->capture_default_str();
  app.add_option("--seed", seed, "seed of the random source (default: from system entropy)");
  CLI11_PARSE(app, argc, argv);

  const std::uint64_t usedSeed = seed.value_or(corv::MersenneSource::entropySeed());
  if (!seed) std::cerr << "seed: " << usedSeed << '\n';
  corv::MersenneSource random(usedSeed);

  corv::MapParameters params;
  params.maxX = width;
  params.maxY = height;
  const auto z = corv::zRangeForThickness(thickness);
  params.minZ = z.minZ;
  params.maxZ = z.maxZ;
  params.stellarDensity = density;

  const auto systems = corv::createSystems(params, random, std::cout);
  const auto jumps = corv::findJumps(systems);
  std::cout << fmt::format("there are {} systems on the map\n", systems.size());
  for (const auto& s : systems) {
    std::string stars;
    for (const auto& star : s.stars)
      stars += (stars.empty() ? "" : " ") + star;
    std::cout << fmt::format("{} ({},{},{}) {}\n", s.name, s.x, s.y, s.z, stars);
  }
  for (const auto& j : jumps)
    std::cout << fmt::format("jump {} {}\n", j.first, j.second);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const corv::Error& e) {
    std::cerr << "error: " << e.what() << '\n';
    return 3;
  }
}
