/*
 * Loads a sector from a file or from text in memory and adds its systems and jumps to the caller's
 * lists. A file whose first non-blank byte is '{' goes to the JSON reader; other input is read
 * whole and parsed as text. Parsed text passes refuseUndrawable before deliverSector touches the
 * lists, so a refused sector leaves them as they were.
 */
#include "sectordata/load_data.h"

#include <fmt/format.h>

#include <iterator>
#include <ostream>

#include "common/error.h"
#include "sectordata/load_json.h"
#include "sectordata/loaded_sector.h"
#include "sectordata/sector_checks.h"
#include "sectordata/sector_parser.h"
#include "sectordata/whole_file.h"

namespace corv {
std::vector<StarSystem>& loadData(const std::string& fName, const MapParameters& param,
                                  RandomSource& random, std::ostream& diagnostics,
                                  std::vector<StarSystem>& sysList, std::vector<Jump>& cList) {
  // A file that cannot be opened counts as not JSON here, so its failure is reported by the read
  // below.
  if (isJsonSectorFile(fName))
    return loadJsonSector(fName, param, random, diagnostics, sysList, cList);
  std::string whyNot;
  const auto text = readWholeFile(fName, &whyNot);
  if (!text) cannotOpenInput(fName, whyNot, diagnostics);
  return loadDataText(text->view(), fName, param, random, diagnostics, sysList, cList);
}

std::vector<StarSystem>& loadDataText(std::string_view text, const std::string& fName,
                                      const MapParameters& param, RandomSource& random,
                                      std::ostream& diagnostics, std::vector<StarSystem>& sysList,
                                      std::vector<Jump>& cList) {
  ParsedSector sector = parseSectorData(text, fName, param, random, diagnostics);
  refuseUndrawable(sector, fName);
  return deliverSector(std::move(sector.systems), std::move(sector.jumps), sysList, cList);
}

}  // namespace corv
