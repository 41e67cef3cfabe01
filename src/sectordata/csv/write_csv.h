// Writing a sector as a CSV table for spreadsheets (RFC 4180).
//
// UTF-8 text that begins with UTF-8's byte order mark (EF BB BF), CRLF line ends, a header row,
// then one row per system in list order:
//   name,x,y,z,stars,habitable,jumps,gm_notes,player_notes
//   S000,3,7,-2,M0 K0III,true,S004 (12); S007 (3),Pirate base,A quiet mining world
// "stars" holds the spectral types separated by single blanks. "habitable" is true or false.
// "jumps" lists the systems the row's system is linked with, in jump order, each as its name and
// the rounded distance in parentheses, separated by "; " (empty when there are none); a jump
// counts for the first system of each of its names, as on the map. Within it a name that holds
// ';', '(' or '"' is put in double quotes, each double quote doubled (S004 (12); "A;B" (3)), so
// the entries always split back: at each "; " outside such quotes, each entry's name before its
// last " (".
// "gm_notes" and "player_notes" hold the system's game master and player notes as plain text,
// line breaks included (empty when it has none); the header always names both columns.
// A sector with factions has one more column, last: "faction", the name of the system's faction
// (empty for none). A sector without has no such column, so that its table stays what it was
// before factions, byte for byte, for readers that take the header whole.
// A name, jumps, notes or faction field that begins with '=', '+', '-', '@', a tab, a carriage
// return or an apostrophe gets an apostrophe before it, so that a spreadsheet shows it as text
// rather than running it as a formula; a reader drops one leading apostrophe from these fields.
// Last, a field that holds a comma, a double quote, a carriage return or a line feed is put in
// double quotes, with each double quote inside doubled (RFC 4180).
// The byte order mark is what makes spreadsheets (LibreOffice's import dialog, Excel) read the
// text as UTF-8 rather than as the system's 8-bit code page, which turns "Ümlaut" into
// "Ãœmlaut". Python's csv reads the header whole with the "utf-8-sig" encoding, and pandas
// with its default; a reader that takes plain UTF-8 gets U+FEFF before the first name.
#pragma once

#include <vector>

#include "common/output_file.h"
#include "factions/faction_list.h"
#include "stars/sector.h"
#include "stars/star_system.h"
#include "stars/system_notes.h"

namespace corv {

// Writes the whole table into `out` without committing it: the caller commits it together with
// the run's other outputs. `notes`, when given, are the systems' notes by index; `factions`, when
// given and not empty, the sector's factions and their members by system index (systems beyond
// its membership belong to none), which add the "faction" column. Throws
// Error(kInvalidValue) naming out.path() for a name or note that is not well-formed UTF-8 (shown
// with its bad bytes as "\xNN") or a jump that names no system of the list. What has been written
// is then incomplete: do not commit `out`.
// `progress`, when given, hears how many rows have been written, out of all, before each further
// slice of some ten thousand rows; what it throws stops the writing and is passed on.
void writeCsvSector(OutputFile& out, const std::vector<StarSystem>& systems,
                    const std::vector<Jump>& jumps, const SectorNotes* notes = nullptr,
                    const FactionList* factions = nullptr, const ProgressFn& progress = {});

}  // namespace corv
