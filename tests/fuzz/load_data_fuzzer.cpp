// Feeds arbitrary bytes to the sector data reader.
//
// Any input must either load or be refused with corv::Error; nothing else may escape. A sector
// that loads must also round-trip: written, read back (with exactly one "No Match", for the
// closing empty line) and written again, it gives the same records and the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "sectordata/load_data.h"
#include "sectordata/write_data.h"

namespace {

const corv::MapParameters& fuzzParams() {
  static const corv::MapParameters params = [] {
    corv::MapParameters p;
    p.maxX = 4;
    p.maxY = 4;
    p.minZ = -2;
    p.maxZ = 2;
    return p;
  }();
  return params;
}

struct Sector {
  std::vector<corv::StarSystem> systems;
  std::vector<corv::Jump> jumps;
  std::string diagnostics;
};

Sector load(std::string_view text) {
  Sector sector;
  corv::MersenneSource random(1);
  std::ostringstream diagnostics;
  corv::loadDataText(text, "fuzz.dat", fuzzParams(), random, diagnostics, sector.systems,
                     sector.jumps);
  sector.diagnostics = diagnostics.str();
  return sector;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "load_data_fuzzer: %s\n", what);
  std::abort();
}

bool sameSystem(const corv::StarSystem& a, const corv::StarSystem& b) {
  return a.name == b.name && a.x == b.x && a.y == b.y && a.z == b.z && a.mapPos == b.mapPos &&
         a.nStars == b.nStars && a.stars == b.stars;
}

void checkRoundTrip(const Sector& first) {
  const std::string written = corv::sectorDataText(first.systems, first.jumps);
  Sector again;
  try {
    again = load(written);
  } catch (const corv::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fail("a written sector does not load again");
  }
  std::size_t noMatch = 0;
  for (std::size_t at = again.diagnostics.find("No Match\n"); at != std::string::npos;
       at = again.diagnostics.find("No Match\n", at + 1))
    ++noMatch;
  if (noMatch != 1) fail("a written sector does not give exactly one \"No Match\"");
  if (again.jumps != first.jumps) fail("the jumps differ after a round trip");
  if (again.systems.size() != first.systems.size()) fail("the system count differs");
  for (std::size_t i = 0; i < first.systems.size(); ++i) {
    if (!sameSystem(again.systems[i], first.systems[i])) fail("a system differs");
  }
  if (corv::sectorDataText(again.systems, again.jumps) != written) fail("the bytes differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Sector sector;
  try {
    sector = load(text);
  } catch (const corv::Error&) {
    return 0;
  }
  checkRoundTrip(sector);
  return 0;
}
