// What the reader fuzzers share: the parameters every fuzzed sector is loaded with, and the
// round-trip check of a sector that loaded.
//
// A reader's fuzzer gives a `load` that reads a text into a FuzzSector (throwing corv::Error
// when it refuses it) and a `write` that writes a sector back in the same format; the check then
// requires the written text to load again to the same records and to write the same bytes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "factions/faction_list.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"
#include "stars/star_system.h"
#include "stars/system_notes.h"

namespace corv::fuzz {

inline const MapParameters& fuzzParams() {
  static const MapParameters params = [] {
    MapParameters p;
    p.maxX = 4;
    p.maxY = 4;
    p.minZ = -2;
    p.maxZ = 2;
    return p;
  }();
  return params;
}

struct FuzzSector {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  SectorNotes notes;        // for the formats that hold them
  FactionList factions;     // for the formats that hold them
  std::string diagnostics;  // the lines the reader wrote
  std::string warning;      // what the reader warned of, when it can warn
};

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzzer: %s\n", what);
  std::abort();
}

inline bool sameFactions(const FactionList& a, const FactionList& b) {
  if (a.count() != b.count() || a.membership() != b.membership()) return false;
  for (std::size_t id = 1; id <= a.count(); ++id) {
    if (a.faction(static_cast<FactionId>(id)) != b.faction(static_cast<FactionId>(id)))
      return false;
  }
  return true;
}

inline bool sameSystem(const StarSystem& a, const StarSystem& b) {
  return a.name == b.name && a.x == b.x && a.y == b.y && a.z == b.z && a.mapPos == b.mapPos &&
         a.nStars == b.nStars && a.stars == b.stars;
}

// Writes `first`, loads the text again and requires the same records and, written once more,
// the same bytes. Returns the sector read back, for checks of the format's own.
template <typename Load, typename Write>
FuzzSector checkRoundTrip(const FuzzSector& first, Load&& load, Write&& write) {
  const auto writtenOrFail = [&write](const FuzzSector& sector) {
    try {
      return write(sector);
    } catch (const Error& e) {
      std::fprintf(stderr, "%s\n", e.what());
      fail("a loaded sector cannot be written");
    }
  };
  const std::string text = writtenOrFail(first);
  FuzzSector again;
  try {
    again = load(std::string_view(text));
  } catch (const Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fail("a written sector does not load again");
  }
  if (again.jumps != first.jumps) fail("the jumps differ after a round trip");
  if (again.notes != first.notes) fail("the notes differ after a round trip");
  if (!sameFactions(again.factions, first.factions)) fail("the factions differ after a round trip");
  if (again.systems.size() != first.systems.size()) fail("the system count differs");
  for (std::size_t i = 0; i < first.systems.size(); ++i) {
    if (!sameSystem(again.systems[i], first.systems[i])) fail("a system differs");
  }
  if (writtenOrFail(again) != text) fail("the bytes differ");
  return again;
}

}  // namespace corv::fuzz
