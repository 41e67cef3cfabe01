// Writes a small sector with hostile names as the data file hostile.dat in the folder given as
// the argument, drawn on a 12 x 9 map 8 layers thick, and the same sector with hostile notes as
// the JSON document hostile.json; the checks export the document with the tool.
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/output_file.h"
#include "sectordata/datafile/write_data.h"
#include "sectordata/json/write_json.h"
#include "stars/sector.h"

namespace corv {
namespace {

// Names that break naive CSV, JSON or markup; each replaces the name of a system with jumps.
const std::vector<std::string> kHostileNames = {
    "Comma, Inc.", "Say \"hi\"",     "<b>Bold</b> & 'co'", "Semi; colon (3)", "Ünïcödé ★",
    "Tab\there",   "Back\\slash",    "=cmd|' /C calc'!A0", "+SUM(1,2)",       "@HYPERLINK(\"x\")",
    "-3",          "'quoted'",       "A &amp; B",          "x (7)",           "Trail; ",
    "(12)",        "\"\"; \"\" (1)", "=A;B (2); C",
};

void renameLinkedSystems(std::vector<StarSystem>& systems, std::vector<Jump>& jumps) {
  std::map<std::string, std::string> renamed;
  std::size_t next = 0;
  for (StarSystem& system : systems) {
    if (next == kHostileNames.size()) break;
    if (!system.hasHabitable()) continue;
    renamed[system.name] = kHostileNames[next++];
    system.name = renamed[system.name];
  }
  for (Jump& jump : jumps) {
    for (std::string* name : {&jump.first, &jump.second}) {
      if (const auto it = renamed.find(*name); it != renamed.end()) *name = it->second;
    }
  }
}

// Notes that break naive CSV or markup, on the first systems.
SectorNotes hostileNotes() {
  return {{0, {"<script>alert('gm')</script>\nSecond line, \"quoted\"", "=1+1"}},
          {1, {"", "Line one\r\nLine two; (3)"}},
          {3, {"-only the game master", ""}}};
}

void writeSamples(const std::string& folder) {
  MapParameters params;
  params.maxX = 12;
  params.maxY = 9;
  params.minZ = -3;
  params.maxZ = 4;
  params.stellarDensity = 0.2;
  params.datafile = folder + "/hostile.dat";
  MersenneSource random(2024);
  std::ostringstream ignored;
  std::vector<StarSystem> systems = createSystems(params, random, ignored);
  std::vector<Jump> jumps = findJumps(systems);
  renameLinkedSystems(systems, jumps);
  writeDataFile(params, systems, jumps);
  const SectorNotes notes = hostileNotes();
  OutputFile json(folder + "/hostile.json");
  writeJsonSector(json, params, systems, jumps, &notes);
  json.commit();
}

}  // namespace
}  // namespace corv

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: export_samples FOLDER\n";
    return 2;
  }
  try {
    corv::writeSamples(argv[1]);
  } catch (const corv::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
