// The one line the window shows about the last run.
#pragma once

#include <exception>
#include <string>

#include "run/generation_run.h"
#include "shell/window_run.h"
#include "stars/map_parameters.h"

namespace corv {

// After a good run: how many systems were drawn and which files were written, e.g.
// "32 systems drawn; wrote sampleMap.svg and sampleMap.dat".
std::string describeRun(const RunResult& result, const MapParameters& params);

struct RunStatus {
  std::string text;
  bool isError = false;
};

// After the window's work for "Generate Map" ended, as `out` tells and with `failure` what ended
// it early (null when nothing did). A cancelled run is no error: its line says whether the files
// had already been written when it stopped.
RunStatus describeOutcome(const WindowRunOutput& out, const MapParameters& params,
                          const std::exception_ptr& failure);

}  // namespace corv
