// Feeds arbitrary bytes to the sector data reader.
//
// Any input must either load or be refused with corv::Error; nothing else may escape. A sector
// that loads must also round-trip: written, read back (with exactly one "No Match", for the
// closing empty line) and written again, it gives the same records and the same bytes.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_sector.h"
#include "sectordata/load_data.h"
#include "sectordata/write_data.h"

namespace {

using corv::fuzz::FuzzSector;

FuzzSector load(std::string_view text) {
  FuzzSector sector;
  corv::MersenneSource random(1);
  std::ostringstream diagnostics;
  corv::loadDataText(text, "fuzz.dat", corv::fuzz::fuzzParams(), random, diagnostics,
                     sector.systems, sector.jumps);
  sector.diagnostics = diagnostics.str();
  return sector;
}

std::string writeSector(const FuzzSector& sector) {
  return corv::sectorDataText(sector.systems, sector.jumps);
}

std::size_t noMatchLines(const std::string& diagnostics) {
  std::size_t count = 0;
  for (std::size_t at = diagnostics.find("No Match\n"); at != std::string::npos;
       at = diagnostics.find("No Match\n", at + 1))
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
  const FuzzSector again = corv::fuzz::checkRoundTrip(sector, load, writeSector);
  if (noMatchLines(again.diagnostics) != 1) {
    corv::fuzz::fail("a written sector does not give exactly one \"No Match\"");
  }
  return 0;
}
