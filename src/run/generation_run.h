// One generation run: the stages of "Generate Map", shared by the window and the command-line
// tool, without any GUI.
//
// In order: check the parameters; load the sector from `inDataName` when it is not exactly empty
// (a blank name is a name), otherwise create new systems and find their jumps; report
// "there are N systems on the map"; draw the SVG map file `params.filename`; write the sector
// data file `params.datafile`. Diagnostic lines go to `diagnostics` in the order the stages write
// them.
//
// A failure throws corv::Error and ends the run where it happened: later stages do not run, files
// written before stay. Each output file is written completely or not at all. An input file that
// cannot be opened gives Error::Kind::kCannotOpenInput after the line "Unable to open file" has
// been written to `diagnostics`.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "stars/map_parameters.h"
#include "stars/random_source.h"

namespace corv {

struct RunResult {
  std::uint64_t systemCount = 0;
  std::uint64_t jumpCount = 0;
  // Loaded systems that lie outside the drawn page (x outside 1..maxX or y outside 1..maxY), and
  // the smallest width and height that would hold them all; 0 when none lies outside.
  std::uint64_t outsideCount = 0;
  std::int64_t neededWidth = 0;
  std::int64_t neededHeight = 0;
};

// Reports how far a stage has come: its name ("generating systems", "finding jumps", ...), the
// work done and the work in all. Called now and then, not for every item.
using StageProgressFn =
    std::function<void(std::string_view stage, std::uint64_t done, std::uint64_t total)>;

// Refuses values the form would not allow: a size below 1, a density below 0 or not finite, a
// text scale below 0.25 or not finite; and sizes beyond kMaxDrawableCoordinate, whose systems the
// map could not draw exactly. Throws Error(kInvalidValue) naming the value.
void validateParameters(const MapParameters& params);

RunResult runGeneration(const MapParameters& params, const std::string& inDataName,
                        RandomSource& random, std::ostream& diagnostics,
                        const StageProgressFn& progress = {});

}  // namespace corv
