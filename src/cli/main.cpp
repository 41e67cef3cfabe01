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
#include "run/form_values.h"
#include "run/generation_run.h"

namespace {

enum ExitStatus { kSuccess = 0, kCannotOpenInput = 1, kBadValue = 2, kRunFailed = 3 };

// The form's fields, plus what only the tool has.
struct Options {
  corv::FormValues form;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> png;
  int pngWidth = 2000;
  bool noZ = false;
  bool quiet = false;
};

void addOptions(CLI::App& app, Options& o) {
  corv::FormValues& f = o.form;
  app.add_option("--width", f.xSize, "sector width in cells")->capture_default_str();
  app.add_option("--height", f.ySize, "sector height in cells")->capture_default_str();
  app.add_option("--thickness", f.zSize, "sector thickness in layers")->capture_default_str();
  app.add_option("--density", f.stellarDensity, "stellar density, systems per cell")
      ->capture_default_str();
  app.add_option("--scale", f.textScale, "text scale (also scales star symbols)")
      ->capture_default_str();
  app.add_option("--map", f.outMapName, "SVG map file to write")->capture_default_str();
  app.add_option("--data", f.outDataName, "sector data file to write")->capture_default_str();
  app.add_option("--load", f.inDataName, "sector data file to load instead of making a new sector");
  app.add_flag("--no-z", o.noZ, "leave out the z label of each system");
  app.add_option("--seed", o.seed, "seed of the random source (default: from system entropy)");
  app.add_option("--png", o.png, "also render the map to this PNG file");
  app.add_option("--png-width", o.pngWidth, "width of the PNG picture in pixels")
      ->capture_default_str()
      ->check(CLI::Range(1, 32767));
  app.add_flag("--quiet", o.quiet, "no diagnostic lines on standard output");
  app.set_version_flag("--version", std::string("corvantis-cli ") + CORV_VERSION);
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
  corv::FormValues form = o.form;
  form.printZ = !o.noZ;
  const corv::MapParameters params = corv::createParamDict(form);
  corv::validateParameters(params);  // refuse bad values before anything is said or done
  const std::uint64_t seed = o.seed.value_or(corv::MersenneSource::entropySeed());
  if (!o.seed) std::cerr << "seed: " << seed << std::endl;
  corv::MersenneSource random(seed);

  std::ostream silent(nullptr);
  std::ostream& diagnostics = o.quiet ? silent : std::cout;
  corv::ProgressReporter reporter;
  const auto result =
      corv::runGeneration(params, form.inDataName, random, diagnostics,
                          [&](std::string_view stage, std::uint64_t done, std::uint64_t total) {
                            reporter.report(stage, done, total);
                          });
  if (o.png) corv::renderSvgToPng(params.filename, *o.png, o.pngWidth);
  diagnostics.flush();
  if (!o.quiet && !std::cout) {
    throw corv::Error(corv::Error::Kind::kCannotWrite,
                      "cannot write the diagnostic lines to standard output");
  }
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
