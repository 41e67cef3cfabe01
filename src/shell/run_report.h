// The one line the window shows about the last run.
#pragma once

#include <string>

#include "run/generation_run.h"
#include "stars/map_parameters.h"

namespace corv {

// After a good run: how many systems were drawn and which files were written, e.g.
// "32 systems drawn; wrote sampleMap.svg and sampleMap.dat".
std::string describeRun(const RunResult& result, const MapParameters& params);

}  // namespace corv
