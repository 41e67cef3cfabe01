// corvantis-cli: one generation run from the shell, as the window's "Generate Map" does, with a
// seed that makes it repeatable and an optional PNG picture of the map.
//
// Exit status: 0 success; 1 the input data file cannot be opened ("Unable to open file");
// 2 bad options or values; 3 any other failed run.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "cli/progress_reporter.h"
#include "common/error.h"
#include "render/png_export.h"
#include "run/generation_run.h"

namespace {

enum ExitStatus { kSuccess = 0, kCannotOpenInput = 1, kBadValue = 2, kRunFailed = 3 };

struct Options {
  std::int64_t width = 20;
  std::int64_t height = 20;
  std::int64_t thickness = 20;
  double density = 0.004;
  double scale = 1.0;
  std::string map = "sampleMap.svg";
  std::string data = "sampleMap.dat";
  std::optional<std::string> load;
  bool noZ = false;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> png;
  int pngWidth = 2000;
  bool quiet = false;
};

void addOptions(CLI::App& app, Options& o) {
  app.add_option("--width", o.width, "sector width in cells")->capture_default_str();
  app.add_option("--height", o.height, "sector height in cells")->capture_default_str();
  app.add_option("--thickness", o.thickness, "sector thickness in layers")->capture_default_str();
  app.add_option("--density", o.density, "stellar density, systems per cell")
      ->capture_default_str();
  app.add_option("--scale", o.scale, "text scale (also scales star symbols)")
      ->capture_default_str();
  app.add_option("--map", o.map, "SVG map file to write")->capture_default_str();
  app.add_option("--data", o.data, "sector data file to write")->capture_default_str();
  app.add_option("--load", o.load, "sector data file to load instead of making a new sector");
  app.add_flag("--no-z", o.noZ, "leave out the z label of each system");
  app.add_option("--seed", o.seed, "seed of the random source (default: from system entropy)");
  app.add_option("--png", o.png, "also render the map to this PNG file");
  app.add_option("--png-width", o.pngWidth, "width of the PNG picture in pixels")
      ->capture_default_str()
      ->check(CLI::Range(1, 32767));
  app.add_flag("--quiet", o.quiet, "no diagnostic lines on standard output");
  app.set_version_flag("--version", std::string("corvantis-cli ") + CORV_VERSION);
}

corv::MapParameters parametersFrom(const Options& o) {
  corv::MapParameters p;
  p.maxX = o.width;
  p.maxY = o.height;
  if (o.thickness < 1) {
    throw corv::Error(corv::Error::Kind::kInvalidValue, "the map thickness must be 1 or more", {},
                      fmt::format("{}", o.thickness));
  }
  const corv::ZRange z = corv::zRangeForThickness(o.thickness);
  p.minZ = z.minZ;
  p.maxZ = z.maxZ;
  p.stellarDensity = o.density;
  p.filename = o.map;
  p.datafile = o.data;
  p.scale = o.scale;
  p.printZ = !o.noZ;
  return p;
}

int exitStatusFor(const corv::Error& e) {
  switch (e.kind()) {
    case corv::Error::Kind::kCannotOpenInput:
      return kCannotOpenInput;
    case corv::Error::Kind::kInvalidValue:
    case corv::Error::Kind::kTooLarge:
      return kBadValue;
    default:
      return kRunFailed;
  }
}

int generate(const Options& o) {
  const corv::MapParameters params = parametersFrom(o);
  corv::validateParameters(params);  // refuse bad values before anything is said or done
  const std::uint64_t seed = o.seed.value_or(corv::MersenneSource::entropySeed());
  if (!o.seed) std::cerr << "seed: " << seed << std::endl;
  corv::MersenneSource random(seed);

  std::ostream silent(nullptr);
  std::ostream& diagnostics = o.quiet ? silent : std::cout;
  corv::ProgressReporter reporter;
  const auto result =
      corv::runGeneration(params, o.load.value_or(""), random, diagnostics,
                          [&](std::string_view stage, std::uint64_t done, std::uint64_t total) {
                            reporter.report(stage, done, total);
                          });
  if (o.png) corv::renderSvgToPng(params.filename, *o.png, o.pngWidth);
  diagnostics.flush();
  if (!o.quiet) {
    std::cerr << fmt::format("wrote {} systems to {} and {}{}\n", result.systemCount,
                             params.filename, params.datafile,
                             o.png ? " and " + *o.png : std::string());
  }
  return kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  CLI::App app{"Generates a random star sector: an SVG map and a sector data file."};
  Options options;
  addOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);
    return status == 0 ? kSuccess : kBadValue;
  }
  try {
    return generate(options);
  } catch (const corv::Error& e) {
    std::cout.flush();
    std::cerr << "corvantis-cli: " << e.what() << '\n';
    return exitStatusFor(e);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "corvantis-cli: " << e.what() << '\n';
    return kRunFailed;
  }
}
