// Writing a sector as a JSON document (its form: json_format.h).
//
// The document streams into the output file record by record, every value written by RapidJSON's
// Writer, which escapes and validates names; memory does not grow with the sector.
#pragma once

#include <string>
#include <vector>

#include "common/output_file.h"
#include "factions/faction_list.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"
#include "stars/star_system.h"
#include "stars/system_notes.h"

namespace corv {

// Writes the whole document into `out` without committing it: the caller commits it together
// with the run's other outputs. Records keep list order; a jump's distance is the rounded
// distance of the first systems of its two names. `notes`, when given, are the systems' notes by
// index (entries beyond the list are left out): a document with any note is version 2 and gives
// each noted system its "notes"; one without is version 1, byte for byte as before notes.
// `factions`, when given and not empty, are the sector's factions and their members by system
// index (systems beyond its membership belong to none): the document is then version 3, with
// "factions" and each member's "faction"; without factions it is version 1 or 2 as before.
// Throws Error(kInvalidValue) naming out.path() for a name that is not well-formed UTF-8 (shown
// with its bad bytes as "\xNN"), a note that noteProblem refuses, a density or scale that is not
// finite, or a jump that names no system of the list. What has been written is then incomplete:
// do not commit `out`.
// `progress`, when given, hears how many of the systems and then jumps have been written, out of
// both together, every few thousand; what it throws stops the writing and is passed on.
void writeJsonSector(OutputFile& out, const MapParameters& params,
                     const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps,
                     const SectorNotes* notes = nullptr, const FactionList* factions = nullptr,
                     const ProgressFn& progress = {});

// The text writeJsonSector writes, held in memory. Throws as writeJsonSector does.
std::string sectorJsonText(const MapParameters& params, const std::vector<StarSystem>& systems,
                           const std::vector<Jump>& jumps, const SectorNotes* notes = nullptr,
                           const FactionList* factions = nullptr);

}  // namespace corv
