/*
 * Sends a sector in the data file's format to a file or to a string; both ways put the systems
 * before the jumps.
 */
#include "sectordata/write_data.h"

#include "sectordata/data_format.h"

namespace corv {

void writeSystemData(OutputFile& out, const std::vector<StarSystem>& sList) {
  formatSystemData(out, sList);
}

void writeConnectionData(OutputFile& out, const std::vector<Jump>& jList) {
  formatConnectionData(out, jList);
}

void writeDataFile(const MapParameters& params, const std::vector<StarSystem>& sList,
                   const std::vector<Jump>& jList) {
  OutputFile out(params.datafile);
  writeSystemData(out, sList);
  writeConnectionData(out, jList);
  // Reached only when both writes went through: an exception from either leaves the file
  // uncommitted.
  out.commit();
}

std::string sectorDataText(const std::vector<StarSystem>& sList, const std::vector<Jump>& jList) {
  StringTextSink out;
  formatSystemData(out, sList);
  formatConnectionData(out, jList);
  return std::move(out.text);
}

}  // namespace corv
