/*
 * Writes a sector as text, systems before links, with one path that goes list by list and one that
 * goes record by record to report progress; only writeDataFile commits its OutputFile.
 */
#include "sectordata/datafile/write_data.h"

#include "sectordata/datafile/data_format.h"

namespace corv {

void writeSystemData(OutputFile& out, const std::vector<StarSystem>& sList) {
  formatSystemData(out, sList);
}

void writeConnectionData(OutputFile& out, const std::vector<Jump>& jList) {
  formatConnectionData(out, jList);
}

void writeSectorData(OutputFile& out, const std::vector<StarSystem>& sList,
                     const std::vector<Jump>& jList, const ProgressFn& progress) {
  if (!progress) {
    writeSystemData(out, sList);
    writeConnectionData(out, jList);
    return;
  }
  const std::uint64_t total = sList.size() + jList.size();
  std::uint64_t done = 0;
  const auto tell = [&] {
    // Counts the records already written: 5000 records are reported at 0 and 4096 here and at 5000
    // by the closing call, while exactly 4096 end the loops before 4096 could be told twice.
    if (done % kDataProgressRecords == 0) progress(done, total);
  };
  for (const StarSystem& system : sList) {
    tell();
    formatSystemBlock(out, system);
    ++done;
  }
  for (const Jump& jump : jList) {
    tell();
    formatLinkLine(out, jump);
    ++done;
  }
  out.write("\n");
  progress(total, total);
}

void writeDataFile(const MapParameters& params, const std::vector<StarSystem>& sList,
                   const std::vector<Jump>& jList) {
  OutputFile out(params.datafile);
  writeSectorData(out, sList, jList);
  out.commit();
}

std::string sectorDataText(const std::vector<StarSystem>& sList, const std::vector<Jump>& jList) {
  StringTextSink out;
  formatSystemData(out, sList);
  formatConnectionData(out, jList);
  // A member of a local object is not moved implicitly, so without std::move the whole text would
  // be copied.
  return std::move(out.text);
}

}  // namespace corv
