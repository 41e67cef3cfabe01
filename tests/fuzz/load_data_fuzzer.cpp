// Feeds arbitrary bytes to the sector data reader.
//
// Any input must either load or be refused with corv::Error; nothing else may escape. A sector
// that loads must also round-trip: written, read back (with exactly one "No Match", for the
// closing empty line, and no warning) and written again, it gives the same records and the same
// bytes. An input whose last line has no line end must load with a warning, or not at all.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_sector.h"
#include "sectordata/datafile/load_data.h"
#include "sectordata/datafile/write_data.h"

namespace {

using corv::fuzz::FuzzSector;

FuzzSector load(std::string_view text) {
  FuzzSector sector;
  corv::MersenneSource random(1);
  std::ostringstream diagnostics;
  corv::loadDataText(text, "fuzz.dat", corv::fuzz::fuzzParams(), random, diagnostics,
                     sector.systems, sector.jumps, &sector.warning);
  sector.diagnostics = diagnostics.str();
  return sector;
}

std::string writeSector(const FuzzSector& sector) {
  return corv::sectorDataText(sector.systems, sector.jumps);
}

std::size_t noMatchLines(const std::string& diagnostics) {
  std::size_t count = 0;
  for (std::size_t at = diagnostics.find("No Match (line "); at != std::string::npos;
       at = diagnostics.find("No Match (line ", at + 1))
    ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FuzzSector sector;
  try {
    sector = load(text);
  } catch (const corv::Error&) {
    return 0;
  }
  std::string_view body = text;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  const bool lastLineEnds = body.empty() || body.back() == '\n' || body.back() == '\r';
  const bool lastLineBlank =
      body.substr(body.find_last_of("\r\n") + 1).find_first_not_of(" \t") == std::string::npos;
  if (!lastLineEnds && !lastLineBlank && sector.warning.empty()) {
    corv::fuzz::fail("a last line without its line end gives no warning");
  }
  const FuzzSector again = corv::fuzz::checkRoundTrip(sector, load, writeSector);
  if (noMatchLines(again.diagnostics) != 1) {
    corv::fuzz::fail("a written sector does not give exactly one \"No Match\"");
  }
  if (!again.warning.empty()) corv::fuzz::fail("a written sector gives a warning");
  return 0;
}
