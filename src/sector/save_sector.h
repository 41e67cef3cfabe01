// Saving an edited sector: its JSON document, with the map and the data file written again from
// it, all put in place together as a run's files are.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "run/generation_run.h"
#include "sector/sector_document.h"
#include "stars/random_source.h"

namespace corv {

// The run that saves `sector` (as SectorDocument::editedSector() makes it): the map at
// request.params.filename and the data file at request.params.datafile, drawn and written from
// the sector as `corvantis-cli --load <document>` with the same options would draw and write them,
// and the JSON document (version 3 when the sector has factions, else version 2 when any system
// has a note, version 1 otherwise) at
// `documentPath`, named `documentLabel` in messages; besides any further outputs of `request`.
// Every file is written completely before any is put in place, so a save that fails leaves the
// earlier files as they were (runGeneration's contract). The request's data file to read and its
// naming are not used; its keepSector and keepScene are honoured. Safe to call on a worker thread
// while the document's own thread goes on: `sector` is a copy that nothing changes.
// Throws as runGeneration does.
RunResult saveSector(std::shared_ptr<const KeptSector> sector, RunRequest request,
                     const std::string& documentPath, RandomSource& random,
                     std::ostream& diagnostics, const StageProgressFn& progress = {},
                     const std::string& documentLabel = "the sector document");

// The same for the document's edited sector now; on the document's own thread only.
RunResult saveSector(const SectorDocument& document, RunRequest request,
                     const std::string& documentPath, RandomSource& random,
                     std::ostream& diagnostics, const StageProgressFn& progress = {},
                     const std::string& documentLabel = "the sector document");

// The output that writes the sector as a JSON document with its notes and factions, as --export
// does, to
// `path`; `label` names it in messages.
ExtraOutput sectorDocumentOutput(const std::string& path, const std::string& label);

}  // namespace corv
