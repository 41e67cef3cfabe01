// Reading a sector from a JSON document (its form: json_format.h), the other input of a run
// besides the data file.
//
// The file is read into memory whole, as a data file is, and RapidJSON's SAX Reader parses it in
// place: no document tree is built, so memory is the text and the sector read from it. The sector
// read is the one the data file of the same systems and jumps gives: each system is built by the
// generating constructor first, then takes the document's values, and the same sectors are refused.
// Besides a malformed document (not JSON, invalid UTF-8, an unknown "format", a "version"
// outside 1 to 3, a missing, repeated, unknown or mistyped field, "notes" in a version 1 document),
// these are refused:
// - a spectral type the map cannot draw, or a system with no stars (the star count is the
//   number of listed types, so it cannot differ from them);
// - a coordinate beyond the drawable range (stars/drawable.h), or a negative x or y;
// - a name with a line break or beginning with whitespace (the data file cannot keep either);
// - a jump naming a system that is not in the document;
// - a note that noteProblem refuses (stars/system_notes.h): over kMaxNoteBytes bytes;
// - a faction whose name is empty, breaks the name rule or is another faction's, whose colour
//   colourProblem or whose reach reachProblem refuses (factions/faction.h), more than
//   kMaxFactions factions, or a system's "faction" that names none of them.
// "factions" or "faction" in a version 1 or 2 document is malformed, like "notes" in version 1.
// A UTF-8 byte order mark before the document is skipped; a document in UTF-16 or UTF-32 is
// refused (text_encoding.h). Every error is a corv::Error naming the file, the line, and in its
// message the column and the JSON path of the value (such as systems[3].stars[0]); its value is the
// offending text.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "common/whole_file.h"
#include "factions/faction_list.h"
#include "stars/map_parameters.h"
#include "stars/random_source.h"
#include "stars/sector.h"
#include "stars/star_system.h"
#include "stars/system_notes.h"

namespace corv {

// Reads the sector from the JSON document in the file `fName`, with loadData's contract
// (load_data.h): appends the systems and jumps to `sysList` and `cList`, in document order, and
// returns `sysList`; on any error both lists are left as they were. `notes`, when given, receives
// the systems' notes by their index in `sysList` (a system without notes gets no entry); it too
// is left as it was on any error. `factions`, when given, receives the document's factions and
// which systems belong to them, with sysList's systems: it must hold the factions of the systems
// `sysList` holds already, or none, and is then sized to all of them when either has factions
// (left as it was when neither has any, or on any error). A faction of the document whose name
// is one of those already held is that faction, and must equal it: one that differs is refused,
// as are more than kMaxFactions together. When the file cannot be
// opened, writes "Unable to open file" to `diagnostics` and throws Error(kCannotOpenInput).
// Throws Error(kMalformedInput) for a malformed document and Error(kRefusedInput) for a sector
// that is refused (see above). Nothing but the systems' own "Made a ..." lines is written to
// `diagnostics`.
std::vector<StarSystem>& loadJsonSector(const std::string& fName, const MapParameters& param,
                                        RandomSource& random, std::ostream& diagnostics,
                                        std::vector<StarSystem>& sysList, std::vector<Jump>& cList,
                                        SectorNotes* notes = nullptr,
                                        FactionList* factions = nullptr);

// The same for the file `fName` already read whole into `text`, which the reading changes.
// `progress`, when given, hears how far the reading has come, as loadData tells it.
std::vector<StarSystem>& loadJsonFileText(
    FileText& text, const std::string& fName, const MapParameters& param, RandomSource& random,
    std::ostream& diagnostics, std::vector<StarSystem>& sysList, std::vector<Jump>& cList,
    const ProgressFn& progress = {}, SectorNotes* notes = nullptr, FactionList* factions = nullptr);

// The same for a document held in memory; `fName` stands for it in errors.
std::vector<StarSystem>& loadJsonSectorText(std::string_view text, const std::string& fName,
                                            const MapParameters& param, RandomSource& random,
                                            std::ostream& diagnostics,
                                            std::vector<StarSystem>& sysList,
                                            std::vector<Jump>& cList, SectorNotes* notes = nullptr,
                                            FactionList* factions = nullptr);

}  // namespace corv
