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
#include <iostream>
#include <optional>

#include "cli/cli_options.h"
#include "cli/help_format.h"
#include "cli/interrupts.h"
#include "cli/progress_reporter.h"
#include "cli/route_command.h"
#include "cli/search_progress.h"
#include "common/error.h"
#include "common/standard_descriptors.h"
#include "common/terminal_text.h"
#include "factions/faction_generation.h"
#include "names/system_naming.h"
#include "run/cancellation.h"
#include "run/generation_run.h"

namespace {

enum ExitStatus { kSuccess = 0, kCannotOpenInput = 1, kBadValue = 2, kRunFailed = 3, kNoRoute = 4 };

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

int routeStatus(const corv::CliOptions& o, const corv::FoundRoute& found,
                const std::vector<corv::StarSystem>& systems) {
  std::string why;
  if (corv::printRoute(o.route, found, systems, why)) return kSuccess;
  reportFailure(why);
  return kNoRoute;
}

int generate(const corv::CliOptions& o) {
  static corv::CancelFlag interrupted;
  corv::cancelOnInterrupt(interrupted);
  corv::RunRequest request = corv::requestFor(o);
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
  const std::uint64_t seed = corv::seedOf(o);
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
  corv::CliOptions options;
  corv::addOptions(app, options);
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
  corv::noteGivenOptions(app, options);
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
