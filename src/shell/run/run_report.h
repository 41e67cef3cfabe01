// The lines the window shows about the last run: its outcome, its files and its failure.
//
// Toolkit-free, so that what a user reads can be checked without a display.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "run/generation_run.h"
#include "shell/run/window_run.h"
#include "stars/map_parameters.h"

namespace corv {

// Gives the text shown for a full path; the window shortens long ones to its width.
using PathShower = std::function<std::string(const std::string& path)>;

// After a good run: how many systems were drawn, from which seed when the sector is new, and the
// full paths of the two files written, one per line, then the run's warning of loaded systems
// outside the map when there is one:
//   "32 systems drawn, seed 42; wrote\n/home/ann/maps/sampleMap.svg\n/home/ann/maps/sampleMap.dat"
// Each path is shown through `showPath`, whole when that is empty.
std::string describeRun(const RunResult& result, const MapParameters& params,
                        const PathShower& showPath = {},
                        std::optional<std::uint64_t> seed = std::nullopt);

// The full path of an output or input file name as a run uses it, relative to the working
// directory; a name of blanks is a name too. The name itself when there is no working directory.
std::string fullPath(const std::string& name);

// `text` with its middle replaced by "…" so that `fits` accepts it, keeping as many characters of
// the start as of the end (one more of the start when odd) and as many as `fits` allows. Cuts
// only between UTF-8 characters. `text` itself when it fits; "…" alone when nothing more fits.
// `fits` must accept every shorter text once it accepts a longer one.
std::string shortenMiddle(const std::string& text,
                          const std::function<bool(std::string_view)>& fits);

// The one line that tells a user why a run failed: the error's text, with the file it names in
// double quotes so that a name of blanks shows, e.g.
//   "\" \": cannot open the input data file (No such file or directory)"
std::string describeFailure(const std::exception& e);

struct RunStatus {
  std::string text;
  bool isError = false;
};

// After the window's work for "Generate Map" ended, as `out` tells and with `failure` what ended
// it early (null when nothing did): describeRun() with out.seed for a good run, describeFailure()
// for a failed one. A cancelled run is no error: its line says whether the files had already been
// written when it stopped. Once they were, the status names them as describeRun() does, through
// `showPath`, and a line after them says why the map is not shown:
//   "Run cancelled; no file was changed"
//   "32 systems drawn; wrote\n<map>\n<data>\nshowing the map was cancelled"
//   "32 systems drawn; wrote\n<map>\n<data>\nbut the map cannot be shown: <failure>"
RunStatus describeOutcome(const WindowRunOutput& out, const MapParameters& params,
                          const std::exception_ptr& failure, const PathShower& showPath = {});

// After File > Export... to `path` ended, with `failure` what stopped it (null when nothing did):
// the full path of the file written, through `showPath`; "Export cancelled: nothing was written",
// which is no error; or describeFailure().
//   "exported the map to /home/ann/maps/sampleMap.json"
RunStatus describeExport(const std::string& path, const std::exception_ptr& failure,
                         const PathShower& showPath = {});

}  // namespace corv
