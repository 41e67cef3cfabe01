// The files of one run: the checks on their names and sizes made before anything is written, and
// the files themselves, all open from the start and put in place together at the end.
//
// Messages name the files as the request names them (RunRequest's labels), and the size limit
// with the option that raises it when there is one.
#pragma once

#include <memory>
#include <vector>

#include "common/output_file.h"
#include "run/generation_run.h"
#include "stars/map_parameters.h"

namespace corv::run_stages {

// The files of one run, all open before the sector is made so that a folder that cannot be
// written to fails the run before its long stages. Each counts against `budget`, the request's
// limit on all of them together.
struct RunFiles {
  OutputFile map;
  OutputFile data;
  std::vector<std::unique_ptr<OutputFile>> extras;  // one per request.extras, in that order

  ByteBudget budget;

  explicit RunFiles(const RunRequest& request);

  // Puts every file in place, one rename after another, once all are complete (commitTogether).
  void commit();
};

// Everything about the names of the outputs that can be told before a file is opened: each has
// a name, no two are one file, none is a file the run reads, and each can be put in place at the
// end of the run. Throws Error(kInvalidValue) for an output without a name, and what
// requireDistinctFiles and requireReplaceable throw.
void requireUsableOutputs(const RunRequest& request);

// Refuses, with Error(kTooLarge) naming the file, a map and data file of `systems` systems and
// `jumps` jumps drawn with `params` whose estimated size is above the request's limit, or above
// the room left on the file system either goes to.
void requireRoomFor(const RunRequest& request, const MapParameters& params, double systems,
                    double jumps);

}  // namespace corv::run_stages
