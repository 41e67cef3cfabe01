// Feeds arbitrary bytes to the JSON sector reader.
//
// Any input must either load or be refused with corv::Error; nothing else may escape. A sector
// that loads must also round-trip: written as JSON and read back, it gives the same records, and
// written again, the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "sectordata/load_json.h"
#include "sectordata/write_json.h"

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
};

Sector load(std::string_view text) {
  Sector sector;
  corv::MersenneSource random(1);
  std::ostringstream diagnostics;
  corv::loadJsonSectorText(text, "fuzz.json", fuzzParams(), random, diagnostics, sector.systems,
                           sector.jumps);
  return sector;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "load_json_fuzzer: %s\n", what);
  std::abort();
}

bool sameSystem(const corv::StarSystem& a, const corv::StarSystem& b) {
  return a.name == b.name && a.x == b.x && a.y == b.y && a.z == b.z && a.mapPos == b.mapPos &&
         a.nStars == b.nStars && a.stars == b.stars;
}

std::string written(const Sector& sector) {
  try {
    return corv::sectorJsonText(fuzzParams(), sector.systems, sector.jumps);
  } catch (const corv::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fail("a loaded sector cannot be written");
  }
}

void checkRoundTrip(const Sector& first) {
  const std::string text = written(first);
  Sector again;
  try {
    again = load(text);
  } catch (const corv::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fail("a written sector does not load again");
  }
  if (again.jumps != first.jumps) fail("the jumps differ after a round trip");
  if (again.systems.size() != first.systems.size()) fail("the system count differs");
  for (std::size_t i = 0; i < first.systems.size(); ++i) {
    if (!sameSystem(again.systems[i], first.systems[i])) fail("a system differs");
  }
  if (written(again) != text) fail("the bytes differ");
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
