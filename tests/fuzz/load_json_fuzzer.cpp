// Feeds arbitrary bytes to the JSON sector reader.
//
// Any input must either load or be refused with corv::Error; nothing else may escape. A sector
// that loads must also round-trip: written as JSON and read back, it gives the same records,
// notes and factions, and written again, the same bytes.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_sector.h"
#include "sectordata/json/load_json.h"
#include "sectordata/json/write_json.h"

namespace {

using corv::fuzz::FuzzSector;

FuzzSector load(std::string_view text) {
  FuzzSector sector;
  corv::MersenneSource random(1);
  std::ostringstream diagnostics;
  corv::loadJsonSectorText(text, "fuzz.json", corv::fuzz::fuzzParams(), random, diagnostics,
                           sector.systems, sector.jumps, &sector.notes, &sector.factions);
  if (!sector.factions.empty() && sector.factions.systemCount() != sector.systems.size())
    corv::fuzz::fail("factions not sized to the systems");
  for (const auto& [system, notes] : sector.notes) {
    if (system >= sector.systems.size() || notes.empty()) corv::fuzz::fail("a stray note entry");
    if (corv::noteProblem(notes.gm) || corv::noteProblem(notes.players))
      corv::fuzz::fail("a note the reader should have refused");
  }
  return sector;
}

std::string writeSector(const FuzzSector& sector) {
  return corv::sectorJsonText(corv::fuzz::fuzzParams(), sector.systems, sector.jumps, &sector.notes,
                              &sector.factions);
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
  corv::fuzz::checkRoundTrip(sector, load, writeSector);
  return 0;
}
