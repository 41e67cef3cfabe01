#include "sectordata/load_data.h"

#include <fmt/format.h>

#include <iterator>
#include <ostream>

#include "common/error.h"
#include "sectordata/load_json.h"
#include "sectordata/sector_checks.h"
#include "sectordata/sector_parser.h"
#include "sectordata/whole_file.h"

namespace corv {
namespace {

template <typename T>
void appendAll(std::vector<T>& to, std::vector<T>&& from) {
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

std::vector<StarSystem>& loadData(const std::string& fName, const MapParameters& param,
                                  RandomSource& random, std::ostream& diagnostics,
                                  std::vector<StarSystem>& sysList, std::vector<Jump>& cList) {
  if (isJsonSectorFile(fName))
    return loadJsonSector(fName, param, random, diagnostics, sysList, cList);
  std::string whyNot;
  const auto text = readWholeFile(fName, &whyNot);
  if (!text) {
    diagnostics << "Unable to open file\n";
    throw Error(Error::Kind::kCannotOpenInput,
                fmt::format("cannot open the input data file ({})", whyNot), {fName, {}});
  }
  return loadDataText(text->view(), fName, param, random, diagnostics, sysList, cList);
}

std::vector<StarSystem>& loadDataText(std::string_view text, const std::string& fName,
                                      const MapParameters& param, RandomSource& random,
                                      std::ostream& diagnostics, std::vector<StarSystem>& sysList,
                                      std::vector<Jump>& cList) {
  ParsedSector sector = parseSectorData(text, fName, param, random, diagnostics);
  refuseUndrawable(sector, fName);
  appendAll(sysList, std::move(sector.systems));
  appendAll(cList, std::move(sector.jumps));
  return sysList;
}

}  // namespace corv
