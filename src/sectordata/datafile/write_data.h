// Writing a sector data file (its form: data_format.h; reading it back: load_data.h).
//
// The data file is written completely or not at all: both parts go into one OutputFile, which
// only replaces the target when it is committed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// One system block per system of `sList`, in list order.
void writeSystemData(OutputFile& out, const std::vector<StarSystem>& sList);

// One link line per jump of `jList`, in list order, then the closing empty line (also when
// `jList` is empty). Comes after writeSystemData in the same file.
void writeConnectionData(OutputFile& out, const std::vector<Jump>& jList);

// How many records (systems, then jumps) writeSectorData writes between two reports.
inline constexpr std::uint64_t kDataProgressRecords = 4096;

// Both parts, as writeSystemData and writeConnectionData write them. `progress`, when not empty,
// hears the records written against all of them (systems and jumps) at the start, every
// kDataProgressRecords records and at the end; what it throws ends the writing, with `out` holding
// part of the text (an OutputFile not committed is discarded).
void writeSectorData(OutputFile& out, const std::vector<StarSystem>& sList,
                     const std::vector<Jump>& jList, const ProgressFn& progress = {});

// Writes both parts to the file named by params.datafile and commits it, replacing any earlier
// file of that name. Throws Error(kCannotWrite) naming the file when it cannot be written; an
// earlier file is then left as it was.
void writeDataFile(const MapParameters& params, const std::vector<StarSystem>& sList,
                   const std::vector<Jump>& jList);

// The text writeDataFile would write.
std::string sectorDataText(const std::vector<StarSystem>& sList, const std::vector<Jump>& jList);

}  // namespace corv
