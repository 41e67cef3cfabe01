// corvantis-cli: one generation run from the shell, as the window's "Generate Map" does, with a
// seed that makes it repeatable, an optional PNG picture of the map and exports to other formats.
//
// Exit status: 0 success; 1 the input data file cannot be opened ("Unable to open file");
// 2 bad options or values; 3 any other failed run; 130 and 143 a run stopped by SIGINT or
// SIGTERM, which leaves the earlier files as they were.
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "cli/interrupts.h"
#include "cli/number_text.h"
#include "cli/progress_reporter.h"
#include "common/error.h"
#include "common/terminal_text.h"
#include "export/run_exports.h"
#include "run/cancellation.h"
#include "run/form_values.h"
#include "run/generation_run.h"

namespace {

enum ExitStatus { kSuccess = 0, kCannotOpenInput = 1, kBadValue = 2, kRunFailed = 3 };

// The options as typed; numbers are read by readForm so that they are taken whole and in
// decimal (see number_text.h).
struct Options {
  std::string width = "20";
  std::string height = "20";
  std::string thickness = "20";
  std::string density = "0.004";
  std::string scale = "1.0";
  corv::FormValues form;
  std::optional<std::string> load;
  std::optional<std::string> seed;
  std::optional<std::string> png;
  std::vector<std::string> exports;
  int pngWidth = 2000;
  std::uint64_t maxOutputSize = corv::kDefaultMaxOutputBytes;
  bool noZ = false;
  bool quiet = false;
};

void addOptions(CLI::App& app, Options& o) {
  corv::FormValues& f = o.form;
  app.add_option("--width", o.width, "sector width in cells")->capture_default_str();
  app.add_option("--height", o.height, "sector height in cells")->capture_default_str();
  app.add_option("--thickness", o.thickness, "sector thickness in layers")->capture_default_str();
  app.add_option("--density", o.density, "stellar density, systems per cell")
      ->capture_default_str();
  app.add_option("--scale", o.scale, "text scale (also scales star symbols), 0.25 to 1000")
      ->capture_default_str();
  app.add_option("--map", f.outMapName, "SVG map file to write")->capture_default_str();
  app.add_option("--data", f.outDataName, "sector data file to write")->capture_default_str();
  app.add_option("--load", o.load, "sector data file to load instead of making a new sector");
  app.add_flag("--fit", f.fitToLoaded,
               "with --load: set the map's width and height to the loaded sector's extent");
  app.add_flag("--no-z", o.noZ, "leave out the z label of each system");
  app.add_option("--seed", o.seed, "seed of the random source, 0 to 2^64-1 (default: entropy)");
  app.add_option("--png", o.png, "also render the map to this PNG file");
  app.add_option("--export", o.exports,
                 "also export to this file, the format by its extension: .json (the sector), "
                 ".csv (one row per system), .pdf (the map), .png (the map), .html (the map as an "
                 "interactive page for players); repeatable")
      ->allow_extra_args(false);
  app.add_option("--png-width", o.pngWidth, "width of the PNG picture in pixels")
      ->capture_default_str()
      ->check(CLI::Range(1, 32767));
  app.add_option("--max-output-size", o.maxOutputSize,
                 "largest total size of the files a run may write, e.g. 8GiB or 20GB")
      ->transform(CLI::AsSizeValue(false))
      ->default_str("8GiB");
  app.add_flag("--quiet", o.quiet, "no diagnostic lines on standard output");
  app.set_version_flag("--version", std::string("corvantis-cli ") + CORV_VERSION);
}

[[noreturn]] void badOption(const std::string& option, const std::string& what,
                            const std::string& value) {
  throw corv::Error(corv::Error::Kind::kInvalidValue, fmt::format("{}: {}", option, what), {},
                    value);
}

std::int64_t wholeNumberOption(const std::string& option, const std::string& text) {
  const auto value = corv::parseWholeNumber(text);
  if (!value) badOption(option, "not a whole number in decimal", text);
  return *value;
}

double realOption(const std::string& option, const std::string& text) {
  const auto value = corv::parseReal(text);
  if (!value) badOption(option, "not a decimal number", text);
  return *value;
}

// The form the options describe; refuses number options that are not numbers of their kind.
corv::FormValues readForm(const Options& o) {
  corv::FormValues form = o.form;
  form.xSize = wholeNumberOption("--width", o.width);
  form.ySize = wholeNumberOption("--height", o.height);
  form.zSize = wholeNumberOption("--thickness", o.thickness);
  form.stellarDensity = realOption("--density", o.density);
  form.textScale = realOption("--scale", o.scale);
  form.printZ = !o.noZ;
  if (o.load) {
    if (o.load->empty()) badOption("--load", "needs a file name", "");
    form.inDataName = *o.load;
  }
  return form;
}

std::uint64_t seedOf(const Options& o) {
  if (!o.seed) return corv::MersenneSource::entropySeed();
  const auto seed = corv::parseUnsigned(*o.seed);
  if (!seed) badOption("--seed", "not a whole number from 0 to 18446744073709551615", *o.seed);
  return *seed;
}

// The diagnostic lines go to standard output; an output file that is standard output too would
// get them mixed into it.
void requireQuietForStandardOutput(const corv::RunRequest& request) {
  struct stat out {};
  if (::fstat(STDOUT_FILENO, &out) != 0 || S_ISCHR(out.st_mode)) return;
  std::vector<std::pair<std::string, std::string>> files{{request.params.filename, "--map"},
                                                         {request.params.datafile, "--data"}};
  for (const corv::ExtraOutput& extra : request.extras)
    files.emplace_back(extra.path, extra.label);
  for (const auto& [path, label] : files) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && info.st_dev == out.st_dev &&
        info.st_ino == out.st_ino) {
      throw corv::Error(corv::Error::Kind::kInvalidValue,
                        fmt::format("{} writes to standard output, where the diagnostic lines go "
                                    "too: add --quiet",
                                    label),
                        {path, std::nullopt});
    }
  }
}

corv::RunRequest requestFor(const Options& o) {
  const corv::FormValues form = readForm(o);
  corv::RunRequest request;
  request.params = corv::createParamDict(form);
  request.inDataName = form.inDataName;
  request.fitToLoaded = form.fitToLoaded;
  request.maxOutputBytes = o.maxOutputSize;
  request.mapLabel = "--map";
  request.dataLabel = "--data";
  request.inputLabel = "--load";
  request.sizeLimitLabel = "--max-output-size";
  if (o.png) request.extras.push_back(corv::pngOutput(*o.png, "--png", o.pngWidth));
  for (const std::string& path : o.exports) {
    request.extras.push_back(corv::exportOutput(path, "--export", o.pngWidth));
  }
  return request;
}

int generate(const Options& o) {
  static corv::CancelFlag interrupted;
  corv::cancelOnInterrupt(interrupted);
  const corv::RunRequest request = requestFor(o);
  corv::validateParameters(request.params);  // refuse bad values before anything is said or done
  if (!o.quiet) requireQuietForStandardOutput(request);
  const std::uint64_t seed = seedOf(o);
  if (!o.seed) std::cerr << "seed: " << seed << std::endl;
  corv::MersenneSource random(seed);

  std::ostream silent(nullptr);
  std::ostream& diagnostics = o.quiet ? silent : std::cout;
  corv::ProgressReporter reporter;
  const auto result = corv::runGeneration(
      request, random, diagnostics,
      corv::cancellable([&](std::string_view stage, std::uint64_t done,
                            std::uint64_t total) { reporter.report(stage, done, total); },
                        interrupted));
  diagnostics.flush();
  if (!o.quiet && !std::cout) {
    throw corv::Error(corv::Error::Kind::kCannotWrite,
                      "cannot write the diagnostic lines to standard output");
  }
  if (!result.outsideWarning.empty()) {
    std::cerr << "corvantis-cli: warning: " << result.outsideWarning << " (--fit)\n";
  }
  if (!o.quiet) {
    std::cerr << corv::terminalSafe(fmt::format(
                     "wrote {} systems to {} and {}{}", result.systemCount, request.params.filename,
                     request.params.datafile, o.png ? " and " + *o.png : std::string()))
              << '\n';
  }
  return kSuccess;
}

int exitStatusFor(const corv::Error& e) {
  switch (e.kind()) {
    case corv::Error::Kind::kCannotOpenInput:
      return kCannotOpenInput;
    case corv::Error::Kind::kInvalidValue:
    case corv::Error::Kind::kTooLarge:
      return kBadValue;
    case corv::Error::Kind::kCancelled:
      return 128 + corv::interruptingSignal();
    default:
      return kRunFailed;
  }
}

void reportFailure(const std::string& message) {
  std::cout.flush();
  // Names and values from input files may hold escape sequences a terminal would obey.
  std::cerr << "corvantis-cli: " << corv::terminalSafe(message) << '\n';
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
    reportFailure(e.kind() == corv::Error::Kind::kCancelled ? "interrupted; no file was changed"
                                                            : e.what());
    return exitStatusFor(e);
  } catch (const std::bad_alloc&) {
    reportFailure("not enough memory");
    return kRunFailed;
  } catch (const std::exception& e) {
    reportFailure(e.what());
    return kRunFailed;
  }
}
