// Turning the text of a sector data file into systems and jumps, line by line.
//
// Each line is tested in turn: a name line starts a system block, which takes the next three lines
// (coordinates, star count, spectral types) and then drops the block's empty line when one follows
// (blanks and tabs count as empty; any other line is tested as usual); a link line adds a jump;
// any other line, an empty one included, writes "No Match (line N)" to `diagnostics`, N being its
// 1-based number. Lines that hand edits have spoilt are errors rather than "No Match", as skipping
// them would lose a system or a jump without a word: a line labelled "Link:" that is not a link
// line, and a coordinates, star count or spectral types line outside a block (its name line
// misspelt, such as " Name:" or "name:"). Nothing is checked beyond the line forms: star counts,
// spectral types, names and link names are taken as they stand (see sector_checks.h).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "sectordata/read_progress.h"
#include "stars/map_parameters.h"
#include "stars/random_source.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// Where each record came from, for messages about it: 1-based line numbers.
struct SystemLines {
  std::uint64_t name = 0;
  std::uint64_t coordinates = 0;
  std::uint64_t starCount = 0;
  std::uint64_t spectralTypes = 0;
};

struct ParsedSector {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  std::vector<SystemLines> systemLines;  // one per system
  std::vector<std::uint64_t> jumpLines;  // one per jump
  std::uint64_t lineCount = 0;
};

// Reads `text`, the whole content of the data file `fName` (used in messages only), without a
// byte order mark.
// Every system is first built by the generating constructor from `param` and `random` (so it
// makes all its draws, takes the next counter value and may write its "Made a ..." line), and
// then gets the file's name, position, star count and spectral types.
//
// Throws Error(kMalformedInput) naming `fName`, the line and its text when a system block is
// malformed: no coordinate triple in the line after the name line, a triple touching a
// character a number could go on with (see touchesNumberText, so "-3", "3.5" or "0x10" is never
// read as 3, 5 or 10), a coordinate that does not fit 64 bits or a z with more than one minus sign,
// a star count line or spectral types line not in its form, or the text ending before the spectral
// types line (then the name line is named); a line labelled "Link:" (in any case, blanks allowed
// before the colon, see labelOf) that is not a link line; a coordinates, star count or spectral
// types line outside a block; and a text of which no line is a system or link line, nor labelled
// as one, while some line is not blank: it is not a sector data file (then the first line that is
// not blank is named, and nothing has been constructed or written).
//
// `progress`, when given, hears the bytes parsed (read_progress.h); what it throws ends the
// parsing.
ParsedSector parseSectorData(std::string_view text, const std::string& fName,
                             const MapParameters& param, RandomSource& random,
                             std::ostream& diagnostics, ReadProgress* progress = nullptr);

}  // namespace corv
