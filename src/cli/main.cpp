// corvantis-cli: one generation run from the shell, as the window's "Generate Map" does, with a
// seed that makes it repeatable, an optional PNG picture of the map and exports to other formats.
//
// Exit status: 0 success; 1 the input data file cannot be opened ("Unable to open file");
// 2 bad options or values; 3 any other failed run; 4 no route between the two systems of --route;
// 130 and 143 a run stopped by SIGINT or SIGTERM, which leaves the earlier files as they were.
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <optional>

#include "cli/help_format.h"
#include "cli/interrupts.h"
#include "cli/number_text.h"
#include "cli/progress_reporter.h"
#include "cli/route_command.h"
#include "cli/search_progress.h"
#include "common/error.h"
#include "common/standard_descriptors.h"
#include "common/terminal_text.h"
#include "export/poster_export.h"
#include "export/run_exports.h"
#include "factions/faction_generation.h"
#include "names/name_list.h"
#include "names/system_naming.h"
#include "run/cancellation.h"
#include "run/document_settings.h"
#include "run/export_format.h"
#include "run/form_values.h"
#include "run/generation_run.h"

namespace {

enum ExitStatus { kSuccess = 0, kCannotOpenInput = 1, kBadValue = 2, kRunFailed = 3, kNoRoute = 4 };

constexpr std::int64_t kMaxPngWidth = 32767;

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
  std::optional<std::string> paper;  // the PDF exports as posters on this paper
  std::optional<std::string> pages;
  std::string pngWidth = "2000";
  std::string maxOutputSize = "8GiB";
  std::string names = "numbered";
  std::optional<std::string> namesFrom;
  std::string factions = "0";
  bool noZ = false;
  bool quiet = false;
  corv::RouteCommand route;
  bool filesNamed = false;    // --map or --data given
  corv::GivenSettings given;  // the settings given as options, which a loaded document leaves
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
  app.add_option("--load", o.load,
                 "sector data file or JSON document to load instead of making a new sector; a "
                 "document's parameters stand for the size, density, scale and --no-z options "
                 "not given");
  app.add_flag("--fit", f.fitToLoaded,
               "with --load: set the map's width and height to the loaded sector's extent");
  app.add_flag("--no-z", o.noZ, "leave out the z label of each system");
  app.add_option("--seed", o.seed, "seed of the random source, 0 to 2^64-1 (default: entropy)");
  auto* names =
      app.add_option("--names", o.names,
                     "how a new sector's systems are named: numbered (S000, S001, ...) or "
                     "generated (pronounceable place names, the same for the same seed)")
          ->capture_default_str()
          ->check(CLI::IsMember({"numbered", "generated"}));
  app.add_option("--names-from", o.namesFrom,
                 "name a new sector's systems from this UTF-8 file, one name a line (blank lines "
                 "and # comments skipped): its names, shuffled by the seed, go first to the "
                 "habitable systems with the most jump routes, then to the other habitable "
                 "systems, then to the rest; generated names follow when it runs out; not with "
                 "--names")
      ->excludes(names);
  app.add_option("--factions", o.factions,
                 "give a new sector this many star nations, 0 to 26: capitals far apart among the "
                 "habitable systems, each grown along the jump routes, with a generated name and "
                 "colour; the same for the same seed, and the stars, jumps and names the same as "
                 "without them; not with --load")
      ->type_name("N")
      ->capture_default_str();
  app.add_option("--png", o.png, "also render the map to this PNG file");
  app.add_option("--export", o.exports,
                 "also export to this file, the format by its extension: .json (the sector), "
                 ".csv (one row per system), .pdf (the map), .png (the map), .html (the map as an "
                 "interactive page for players); repeatable")
      ->allow_extra_args(false);
  app.add_option("--paper", o.paper,
                 "print the .pdf exports as posters on this paper: a4, letter or a3, as many "
                 "pages as keep the system names at least 6 pt tall");
  app.add_option("--pages", o.pages,
                 "with --paper: the poster's pages as CxR, C columns by R rows (1 to 50 each)")
      ->type_name("CxR");
  app.add_option("--png-width", o.pngWidth, "width of the PNG picture in pixels, 1 to 32767")
      ->capture_default_str();
  app.add_option("--max-output-size", o.maxOutputSize,
                 "largest total size of all the files a run writes, exports included: bytes, or "
                 "with a unit such as 512MiB (1024s) or 20GB (1000s)")
      ->capture_default_str();
  app.add_flag("--quiet", o.quiet,
               "nothing but errors and warnings: no diagnostic lines, no seed, no summary");
  CLI::Option* route =
      app.add_option("--route", o.route.ends,
                     "print the route between the systems named FROM and TO; writes no file "
                     "unless --map, --data, --png or --export is given")
          ->expected(2)
          ->option_text("FROM TO");
  app.add_option("--range", o.route.range,
                 "with --route: a ship's range R in cells (a whole number, 1 or more); any system "
                 "within R cells can be the next stop (default: along the jump routes)")
      ->type_name("R")
      ->needs(route);
  app.add_flag("--fewest-jumps", o.route.fewestJumps,
               "with --route: the fewest jumps, ties broken by distance (default: the shortest "
               "distance, ties broken by fewer jumps)")
      ->needs(route);
  app.add_option("--route-format", o.route.format, "with --route: text or json")
      ->check(CLI::IsMember({"text", "json"}))
      ->capture_default_str()
      ->needs(route);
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

int pngWidthOption(const std::string& text) {
  const auto value = corv::parseWholeNumber(text);
  if (!value || *value < 1 || *value > kMaxPngWidth) {
    badOption("--png-width", "not a whole number from 1 to 32767", text);
  }
  return static_cast<int>(*value);
}

std::uint64_t byteSizeOption(const std::string& text) {
  const auto value = corv::parseByteSize(text);
  if (!value || *value == 0) {
    badOption("--max-output-size",
              "not a size from 1 byte to 2^64-1 bytes, in decimal with an optional unit", text);
  }
  return *value;
}

double realOption(const std::string& option, const std::string& text) {
  const auto value = corv::parseReal(text);
  if (!value) badOption(option, "not a decimal number", text);
  return *value;
}

// The poster that --paper and --pages ask for, when they do; refuses them without a PDF export.
std::optional<corv::PosterRequest> posterOf(const Options& o) {
  if (!o.paper && !o.pages) return std::nullopt;
  if (!o.paper) badOption("--pages", "needs --paper", *o.pages);
  const bool pdfExport = std::any_of(o.exports.begin(), o.exports.end(), [](const auto& path) {
    return corv::exportFormatFor(path) == corv::ExportFormat::kPdf;
  });
  if (!pdfExport) {
    badOption(o.pages ? "--paper and --pages" : "--paper",
              "print a PDF export as a poster: add --export FILE.pdf", *o.paper);
  }
  const auto paper = corv::paperNamed(*o.paper);
  if (!paper) badOption("--paper", "not a paper size: a4, letter or a3", *o.paper);
  corv::PosterRequest request{*paper, std::nullopt};
  if (o.pages) {
    request.pages = corv::parsePageGrid(*o.pages);
    if (!request.pages) {
      badOption("--pages",
                fmt::format("not columns x rows, each a whole number from 1 to {} (as 3x2)",
                            corv::kMaxPosterPages),
                *o.pages);
    }
  }
  return request;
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
    // A sector document's parameters are its own: they stand for every option not given.
    form = corv::withDocumentSettings(form, o.given);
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

void requireFileName(const std::string& option, const std::string& path) {
  if (path.empty()) badOption(option, "needs a file name", "");
}

// Reads the list of names here, so that a bad one is refused before anything is written.
corv::SystemNaming namingOf(const Options& o) {
  corv::SystemNaming naming;
  naming.kind = *corv::namingKindNamed(o.names);
  if (o.namesFrom) {
    naming.kind = corv::NamingKind::kList;
    naming.list = corv::readNameList(*o.namesFrom);
  }
  if (o.load && naming.kind != corv::NamingKind::kNumbered) {
    badOption(
        o.namesFrom ? "--names-from" : "--names",
        "names are given to new sectors only; a loaded sector (--load) keeps the names in its file",
        o.namesFrom ? *o.namesFrom : o.names);
  }
  return naming;
}

// The number of factions a new sector gets; refused out of range and with --load.
int factionCountOf(const Options& o) {
  const auto count = corv::parseWholeNumber(o.factions);
  if (!count || corv::factionCountProblem(*count)) {
    badOption("--factions",
              fmt::format("not a whole number from 0 to {}", corv::kMaxGeneratedFactions),
              o.factions);
  }
  if (o.load && *count != 0) {
    badOption("--factions",
              "factions are made for new sectors only; a loaded sector (--load) keeps the "
              "factions in its file",
              o.factions);
  }
  return static_cast<int>(*count);
}

corv::RunRequest requestFor(const Options& o) {
  const corv::FormValues form = readForm(o);
  requireFileName("--map", form.outMapName);
  requireFileName("--data", form.outDataName);
  if (o.png) requireFileName("--png", *o.png);
  for (const std::string& path : o.exports)
    requireFileName("--export", path);
  const int pngWidth = pngWidthOption(o.pngWidth);
  corv::RunRequest request;
  request.naming = namingOf(o);
  request.factionCount = factionCountOf(o);
  request.params = corv::createParamDict(form);
  request.inDataName = form.inDataName;
  request.fitToLoaded = form.fitToLoaded;
  request.maxOutputBytes = byteSizeOption(o.maxOutputSize);
  request.mapLabel = "--map";
  request.dataLabel = "--data";
  request.inputLabel = "--load";
  request.namesLabel = "--names-from";
  request.sizeLimitLabel = "--max-output-size";
  if (o.png) request.extras.push_back(corv::pngOutput(*o.png, "--png", pngWidth));
  const std::optional<corv::PosterRequest> poster = posterOf(o);
  for (const std::string& path : o.exports) {
    const bool asPoster = poster && corv::exportFormatFor(path) == corv::ExportFormat::kPdf;
    request.extras.push_back(asPoster ? corv::posterOutput(path, "--export", *poster)
                                      : corv::exportOutput(path, "--export", pngWidth));
  }
  return request;
}

// "wrote 32 systems to a.svg, a.dat and a.png": every file of the run, in the order given.
std::string summaryOf(const corv::RunResult& result, const corv::RunRequest& request) {
  std::vector<std::string> files{request.params.filename, request.params.datafile};
  for (const corv::ExtraOutput& extra : request.extras)
    files.push_back(extra.path);
  std::string list = files.front();
  for (std::size_t i = 1; i < files.size(); ++i)
    list += (i + 1 == files.size() ? " and " : ", ") + files[i];
  return fmt::format("wrote {} systems to {}", result.systemCount, list);
}

void reportFailure(const std::string& message);

int routeStatus(const Options& o, const corv::FoundRoute& found,
                const std::vector<corv::StarSystem>& systems) {
  std::string why;
  if (corv::printRoute(o.route, found, systems, why)) return kSuccess;
  reportFailure(why);
  return kNoRoute;
}

int generate(const Options& o) {
  static corv::CancelFlag interrupted;
  corv::cancelOnInterrupt(interrupted);
  corv::RunRequest request = requestFor(o);
  corv::validateParameters(request.params);  // refuse bad values before anything is said or done
  // With a route, standard output is the itinerary's alone.
  const bool routing = !o.route.ends.empty();
  if (routing) corv::routeOptions(o.route);
  const bool writing = !routing || o.filesNamed || o.png || !o.exports.empty();
  request.keepSector = routing;
  std::optional<corv::FoundRoute> found;
  corv::SearchProgress searchProgress(stderr, ::isatty(STDERR_FILENO) == 1);
  const corv::RouteWatch routeWatch{&interrupted, [&](std::uint64_t done, std::uint64_t total) {
                                      if (!o.quiet) searchProgress.report(done, total);
                                    }};
  if (routing) request.route = corv::routeFinderFor(o.route, found, routeWatch);
  if (!o.quiet && !routing) requireQuietForStandardOutput(request);
  const std::uint64_t seed = seedOf(o);
  // A loaded sector takes its systems from its file, not from the seed.
  if (!o.seed && !o.load && !o.quiet) std::cerr << "seed: " << seed << std::endl;
  corv::MersenneSource random(seed);
  request.naming.seed = corv::namesSeed(seed);
  request.factionSeed = corv::factionsSeed(seed);

  std::ostream silent(nullptr);
  std::ostream& diagnostics = o.quiet ? silent : routing ? std::cerr : std::cout;
  corv::ProgressReporter reporter;
  const auto progress =
      corv::cancellable([&](std::string_view stage, std::uint64_t done,
                            std::uint64_t total) { reporter.report(stage, done, total); },
                        interrupted);
  if (!writing) {
    const auto sector = corv::readOrMakeSector(request, random, diagnostics, progress);
    return routeStatus(o, corv::findRouteIn(o.route, sector->systems, sector->jumps, routeWatch),
                       sector->systems);
  }
  const auto result = corv::runGeneration(request, random, diagnostics, progress);
  diagnostics.flush();
  if (!o.quiet && !std::cout) {
    throw corv::Error(corv::Error::Kind::kCannotWrite,
                      "cannot write the diagnostic lines to standard output");
  }
  if (!result.inputWarning.empty()) {
    std::cerr << corv::terminalSafe("corvantis-cli: warning: " + result.inputWarning) << '\n';
  }
  if (!result.outsideWarning.empty()) {
    std::cerr << "corvantis-cli: warning: " << result.outsideWarning << " (--fit)\n";
  }
  if (!result.namesWarning.empty()) {
    std::cerr << "corvantis-cli: warning: " << corv::terminalSafe(result.namesWarning) << '\n';
  }
  if (!result.factionsWarning.empty()) {
    std::cerr << "corvantis-cli: warning: " << result.factionsWarning << '\n';
  }
  if (!o.quiet) std::cerr << corv::terminalSafe(summaryOf(result, request)) << '\n';
  return routing ? routeStatus(o, *found, result.sector->systems) : kSuccess;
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
  corv::adoptStandardDescriptors();
  std::ios::sync_with_stdio(false);
  CLI::App app{"Generates a random star sector: an SVG map and a sector data file."};
  Options options;
  addOptions(app, options);
  app.formatter(std::make_shared<corv::HelpFormat>());
  // The parser's messages quote what was typed, which may hold escape sequences.
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return corv::terminalSafe(e.what()) + "\nRun with --help for more information.\n";
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);
    return status == 0 ? kSuccess : kBadValue;
  }
  options.filesNamed = app.count("--map") > 0 || app.count("--data") > 0;
  options.given = {.width = app.count("--width") > 0,
                   .height = app.count("--height") > 0,
                   .thickness = app.count("--thickness") > 0,
                   .density = app.count("--density") > 0,
                   .scale = app.count("--scale") > 0,
                   .printZ = options.noZ};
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
