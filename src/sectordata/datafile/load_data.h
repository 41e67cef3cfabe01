// Reading a sector data file.
//
// The file is a sequence of system blocks and link lines:
//   Name: <name>
//   Coordinates: (<x>,<y>,<z>)
//   Number of Stars: <count>
//   Spectral Types: <type>, <type>, ...
//   <empty line>
//   ...
//   Link: "<first name>" "<second name>"
//   ...
//   <empty line>
// Lines of other forms are skipped, each with the line "No Match (line N)" on `diagnostics`. "\n",
// "\r\n" and a lone "\r" all end a line. A file this program wrote reads back to the same
// systems and jumps, in the same order, with exactly one "No Match" (for its closing empty line).
// A UTF-8 byte order mark at the start is skipped; a file in UTF-16 or UTF-32 is refused
// (text_encoding.h), as is a text none of whose lines belongs to the format (sector_parser.h).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "factions/faction_list.h"
#include "stars/map_parameters.h"
#include "stars/random_source.h"
#include "stars/sector.h"
#include "stars/star_system.h"
#include "stars/system_notes.h"

namespace corv {

// Reads the whole file `fName` into memory, closes it, and then reads the sector from it as
// loadDataText does. Appends the systems to `sysList` and the jumps to `cList` (both normally
// passed in empty), in file order, and returns `sysList`; on any error both lists are left as
// they were.
//
// A file whose first byte other than a byte order mark, blank, tab or line end is "{" is a JSON
// document instead, read by loadJsonFileText (load_json.h); its systems' notes go to `notes` and
// its factions to `factions` when given, as loadJsonFileText says (a data file holds neither).
//
// When the file cannot be opened or read (missing, unreadable, not a regular file), writes
// "Unable to open file" to `diagnostics` and throws Error(kCannotOpenInput) naming `fName`.
//
// `warning`, when given, receives a sentence for the user about a file that loads but may not be
// whole, or is left empty: a data file whose last line has no line end may have been cut short
// there (a spectral type cut from "K0III" to "K0I" still reads). The sentence names the file, the
// line and its text, in the form of an Error's what().
//
// `progress`, when given, hears how far the reading has come (read_progress.h), the bar running
// over twice the file's bytes; it may throw to stop the reading, which leaves both lists as they
// were.
std::vector<StarSystem>& loadData(const std::string& fName, const MapParameters& param,
                                  RandomSource& random, std::ostream& diagnostics,
                                  std::vector<StarSystem>& sysList, std::vector<Jump>& cList,
                                  std::string* warning = nullptr, const ProgressFn& progress = {},
                                  SectorNotes* notes = nullptr, FactionList* factions = nullptr);

// Reads the sector from `text`, the content of the data file `fName` (named in errors only).
// Each system is first built by the generating constructor from `param` (it makes its draws,
// advances the system counter and may write "Made a black hole" or "Made a neutron star"), then
// takes the file's values; `param` must outlive the systems.
//
// Throws Error(kMalformedInput) for a malformed system block and Error(kRefusedInput) for a
// sector the map cannot draw or a name the file cannot give back (star count differing from the
// listed types, an unsupported spectral type, a link to a system not in the file, a name holding
// `" "`), each naming `fName`, the 1-based line and the offending text. See sector_parser.h and
// sector_checks.h.
std::vector<StarSystem>& loadDataText(std::string_view text, const std::string& fName,
                                      const MapParameters& param, RandomSource& random,
                                      std::ostream& diagnostics, std::vector<StarSystem>& sysList,
                                      std::vector<Jump>& cList, std::string* warning = nullptr,
                                      const ProgressFn& progress = {});

}  // namespace corv
