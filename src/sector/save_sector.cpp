#include "sector/save_sector.h"

#include <utility>

#include "common/error.h"
#include "sectordata/json/write_json.h"

namespace corv {

ExtraOutput sectorDocumentOutput(const std::string& path, const std::string& label) {
  ExtraOutput output;
  output.path = path;
  output.label = label;
  output.stage = "writing the JSON file";
  output.write = [](const FinishedSector& s, OutputFile& out, const ProgressFn&) {
    writeJsonSector(out, s.params, s.systems, s.jumps, s.notes, s.factions);
  };
  return output;
}

RunResult saveSector(std::shared_ptr<const KeptSector> sector, RunRequest request,
                     const std::string& documentPath, RandomSource& random,
                     std::ostream& diagnostics, const StageProgressFn& progress,
                     const std::string& documentLabel) {
  if (!sector) throw Error(Error::Kind::kInvalidValue, "there is no sector to save");
  request.givenSector = std::move(sector);
  request.inDataName.clear();
  request.naming = {};
  request.extras.push_back(sectorDocumentOutput(documentPath, documentLabel));
  return runGeneration(request, random, diagnostics, progress);
}

RunResult saveSector(const SectorDocument& document, RunRequest request,
                     const std::string& documentPath, RandomSource& random,
                     std::ostream& diagnostics, const StageProgressFn& progress,
                     const std::string& documentLabel) {
  return saveSector(document.editedSector(), std::move(request), documentPath, random, diagnostics,
                    progress, documentLabel);
}

}  // namespace corv
