// corvantis-cli's options: the table that --help, and so the manual page (help2man), is made
// from, and the reading of what was typed into one run's request.
//
// Every value is taken as typed and read after parsing, so that numbers are read whole and in
// decimal (number_text.h) and a bad one is refused as corv::Error(kInvalidValue) naming the
// option and the value, before anything is read or written.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/route_command.h"
#include "run/document_settings.h"
#include "run/form_values.h"
#include "run/generation_run.h"

namespace corv {

// The options as typed.
struct CliOptions {
  std::string width = "20";
  std::string height = "20";
  std::string thickness = "20";
  std::string density = "0.004";
  std::string scale = "1.0";
  FormValues form;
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
  RouteCommand route;
  bool filesNamed = false;  // --map or --data given
  GivenSettings given;      // the settings given as options, which a loaded document leaves
};

// Adds every option of the tool to `app`, each writing into `o` when parsed.
void addOptions(CLI::App& app, CliOptions& o);

// After `app` parsed the command line: notes in `o` which options were given at all.
void noteGivenOptions(const CLI::App& app, CliOptions& o);

// The run the options ask for. Throws Error(kInvalidValue) for the first option that cannot be
// used, and what reading a list of names (--names-from) or a sector document's settings (--load)
// throws.
RunRequest requestFor(const CliOptions& o);

// The seed of the run's random source: --seed, or a new one from entropy. Throws
// Error(kInvalidValue) when --seed is not a whole number from 0 to 2^64-1.
std::uint64_t seedOf(const CliOptions& o);

}  // namespace corv
