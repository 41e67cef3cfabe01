/*
 * Turns the command line into a RunRequest. addOptions binds the options to the fields of a
 * CliOptions, with numbers and sizes kept as text. After parsing, noteGivenOptions records which
 * options were typed; it has to run before requestFor, because a loaded document's settings
 * replace the ones not typed. requestFor then converts the texts, checks how options combine and
 * gathers the extra outputs, throwing an Error that names the option at the first value it
 * refuses. The seed is read apart, by seedOf.
 */
#include "cli/cli_options.h"

#include <fmt/format.h>

#include <algorithm>

#include "cli/number_text.h"
#include "common/error.h"
#include "export/poster_export.h"
#include "export/run_exports.h"
#include "factions/faction_generation.h"
#include "names/name_list.h"
#include "names/system_naming.h"
#include "run/export_format.h"

namespace corv {

// The parser keeps references into o, so o must stay alive and in place until parsing is done.
// capture_default_str copies the value a field holds at this moment into the help, so defaults
// must be set in o before this call.
void addOptions(CLI::App& app, CliOptions& o) {
  FormValues& f = o.form;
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
  // Without allow_extra_args(false) a repeatable option would take several values at once, and in
  // "--export a.pdf b.csv" it would swallow b.csv. This way every file needs its own --export.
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
  // The pointer is kept so that --range, --fewest-jumps and --route-format can name it in needs():
  // the parser itself then refuses them without --route.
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

// Call it after parsing, since count() tells how often an option was typed. A typed value equal to
// the default still counts as given, so a loaded document does not replace it.
void noteGivenOptions(const CLI::App& app, CliOptions& o) {
  o.filesNamed = app.count("--map") > 0 || app.count("--data") > 0;
  // The z label has no option that switches it on, so it counts as given exactly when --no-z was
  // typed.
  o.given = {.width = app.count("--width") > 0,
             .height = app.count("--height") > 0,
             .thickness = app.count("--thickness") > 0,
             .density = app.count("--density") > 0,
             .scale = app.count("--scale") > 0,
             .printZ = o.noZ};
}

namespace {

// The help of --png-width and the message in pngWidthOption spell this number out, so they must
// change with it.
constexpr std::int64_t kMaxPngWidth = 32767;

// Being noreturn, it lets callers use an optional's value right after the test that calls this.
// The message is the option and the reason, as in "--pages: needs --paper"; the refused text
// travels separately in the Error.
[[noreturn]] void badOption(const std::string& option, const std::string& what,
                            const std::string& value) {
  throw Error(Error::Kind::kInvalidValue, fmt::format("{}: {}", option, what), {}, value);
}

// Checks the form of the number; no range is applied here.
std::int64_t wholeNumberOption(const std::string& option, const std::string& text) {
  const auto value = parseWholeNumber(text);
  if (!value) badOption(option, "not a whole number in decimal", text);
  return *value;
}

int pngWidthOption(const std::string& text) {
  const auto value = parseWholeNumber(text);
  // The range is checked before the cast to int, so the cast cannot lose digits.
  if (!value || *value < 1 || *value > kMaxPngWidth) {
    badOption("--png-width", "not a whole number from 1 to 32767", text);
  }
  return static_cast<int>(*value);
}

std::uint64_t byteSizeOption(const std::string& text) {
  const auto value = parseByteSize(text);
  // A size of 0 parses as a number but is refused here along with unreadable text.
  if (!value || *value == 0) {
    badOption("--max-output-size",
              "not a size from 1 byte to 2^64-1 bytes, in decimal with an optional unit", text);
  }
  return *value;
}

double realOption(const std::string& option, const std::string& text) {
  const auto value = parseReal(text);
  if (!value) badOption(option, "not a decimal number", text);
  return *value;
}

// The poster that --paper and --pages ask for, when they do; refuses them without a PDF export.
std::optional<PosterRequest> posterOf(const CliOptions& o) {
  // No value means that PDF exports are written as plain maps. The checks below go from missing
  // options to bad values, so "--pages 3x2" alone is told that it needs --paper before its grid is
  // looked at.
  if (!o.paper && !o.pages) return std::nullopt;
  if (!o.paper) badOption("--pages", "needs --paper", *o.pages);
  // One PDF among the exports is enough; files of other formats may stand beside it.
  const bool pdfExport = std::any_of(o.exports.begin(), o.exports.end(), [](const auto& path) {
    return exportFormatFor(path) == ExportFormat::kPdf;
  });
  if (!pdfExport) {
    badOption(o.pages ? "--paper and --pages" : "--paper",
              "print a PDF export as a poster: add --export FILE.pdf", *o.paper);
  }
  const auto paper = paperNamed(*o.paper);
  if (!paper) badOption("--paper", "not a paper size: a4, letter or a3", *o.paper);
  // The page grid stays empty unless --pages is given, which leaves the number of pages to be
  // worked out from the paper.
  PosterRequest request{*paper, std::nullopt};
  if (o.pages) {
    request.pages = parsePageGrid(*o.pages);
    if (!request.pages) {
      badOption("--pages",
                fmt::format("not columns x rows, each a whole number from 1 to {} (as 3x2)",
                            kMaxPosterPages),
                *o.pages);
    }
  }
  return request;
}

// The form the options describe; refuses number options that are not numbers of their kind.
FormValues readForm(const CliOptions& o) {
  // Starts from the copy the parser has already filled with the file names and --fit; the options
  // held as text are converted into it below.
  FormValues form = o.form;
  form.xSize = wholeNumberOption("--width", o.width);
  form.ySize = wholeNumberOption("--height", o.height);
  form.zSize = wholeNumberOption("--thickness", o.thickness);
  form.stellarDensity = realOption("--density", o.density);
  form.textScale = realOption("--scale", o.scale);
  form.printZ = !o.noZ;
  if (o.load) {
    if (o.load->empty()) badOption("--load", "needs a file name", "");
    // The name must be in the form before withDocumentSettings, which gets no other path to the
    // document. That call comes last because it decides between the document's values and the ones
    // converted above.
    form.inDataName = *o.load;
    // A sector document's parameters are its own: they stand for every option not given.
    form = withDocumentSettings(form, o.given);
  }
  return form;
}

void requireFileName(const std::string& option, const std::string& path) {
  if (path.empty()) badOption(option, "needs a file name", "");
}

// Reads the list of names here, so that a bad one is refused before anything is written.
SystemNaming namingOf(const CliOptions& o) {
  SystemNaming naming;
  // Dereferenced untested: the IsMember check on --names must list nothing that namingKindNamed
  // does not know.
  naming.kind = *namingKindNamed(o.names);
  if (o.namesFrom) {
    naming.kind = NamingKind::kList;
    naming.list = readNameList(*o.namesFrom);
  }
  // Judged by the kind, not by whether --names was typed, so "--names numbered" passes with --load
  // while "--names generated" is refused.
  if (o.load && naming.kind != NamingKind::kNumbered) {
    badOption(
        o.namesFrom ? "--names-from" : "--names",
        "names are given to new sectors only; a loaded sector (--load) keeps the names in its file",
        o.namesFrom ? *o.namesFrom : o.names);
  }
  return naming;
}

// The number of factions a new sector gets; refused out of range and with --load.
int factionCountOf(const CliOptions& o) {
  const auto count = parseWholeNumber(o.factions);
  // The missing value is tested first, since the range check dereferences it. Passing both makes
  // the cast to int below lossless.
  if (!count || factionCountProblem(*count)) {
    badOption("--factions", fmt::format("not a whole number from 0 to {}", kMaxGeneratedFactions),
              o.factions);
  }
  // "--factions 0" is accepted with --load, as it asks for no factions to be made.
  if (o.load && *count != 0) {
    badOption("--factions",
              "factions are made for new sectors only; a loaded sector (--load) keeps the "
              "factions in its file",
              o.factions);
  }
  return static_cast<int>(*count);
}

}  // namespace

// Without --seed every call draws a new seed, so call it once per run and keep the result.
// parseUnsigned is used because seeds reach 2^64-1, beyond what the signed whole-number options
// can hold.
std::uint64_t seedOf(const CliOptions& o) {
  if (!o.seed) return MersenneSource::entropySeed();
  const auto seed = parseUnsigned(*o.seed);
  if (!seed) badOption("--seed", "not a whole number from 0 to 18446744073709551615", *o.seed);
  return *seed;
}

// The order of the calls decides which mistake is reported when there are several: a bad --width
// comes before an empty --map, and that before a bad --png-width.
RunRequest requestFor(const CliOptions& o) {
  const FormValues form = readForm(o);
  requireFileName("--map", form.outMapName);
  requireFileName("--data", form.outDataName);
  if (o.png) requireFileName("--png", *o.png);
  for (const std::string& path : o.exports)
    requireFileName("--export", path);
  // Checked even when no PNG is asked for, because exportOutput is handed the width for every
  // format.
  const int pngWidth = pngWidthOption(o.pngWidth);
  RunRequest request;
  request.naming = namingOf(o);
  request.factionCount = factionCountOf(o);
  request.params = createParamDict(form);
  request.inDataName = form.inDataName;
  request.fitToLoaded = form.fitToLoaded;
  request.maxOutputBytes = byteSizeOption(o.maxOutputSize);
  request.mapLabel = "--map";
  request.dataLabel = "--data";
  request.inputLabel = "--load";
  request.namesLabel = "--names-from";
  request.sizeLimitLabel = "--max-output-size";
  // The --png file goes first among the extras, then the exports in the order typed.
  if (o.png) request.extras.push_back(pngOutput(*o.png, "--png", pngWidth));
  const std::optional<PosterRequest> poster = posterOf(o);
  for (const std::string& path : o.exports) {
    // The poster applies to every PDF export and to nothing else: with "--paper a4 --export a.pdf
    // --export b.csv", a.pdf becomes a poster and b.csv an ordinary export.
    const bool asPoster = poster && exportFormatFor(path) == ExportFormat::kPdf;
    request.extras.push_back(asPoster ? posterOutput(path, "--export", *poster)
                                      : exportOutput(path, "--export", pngWidth));
  }
  return request;
}

}  // namespace corv
