// Writes a small sector with hostile names as the files the export checks read with outside
// tools: map.svg, sector.json, sector.csv and map.pdf in the folder given as the argument.
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/output_file.h"
#include "map/make_map.h"
#include "render/pdf_export.h"
#include "sectordata/write_csv.h"
#include "sectordata/write_json.h"
#include "stars/sector.h"

namespace corv {
namespace {

// Names that break naive CSV, JSON or markup; each replaces the name of a system with jumps.
const std::vector<std::string> kHostileNames = {
    "Comma, Inc.", "Say \"hi\"", "<b>Bold</b> & 'co'", "Semi; colon (3)",
    "Ünïcödé ★",   "Tab\there",  "Back\\slash",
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

void writeSamples(const std::string& folder) {
  MapParameters params;
  params.maxX = 12;
  params.maxY = 9;
  params.minZ = -3;
  params.maxZ = 4;
  params.stellarDensity = 0.12;
  params.filename = folder + "/map.svg";
  MersenneSource random(2024);
  std::ostringstream ignored;
  std::vector<StarSystem> systems = createSystems(params, random, ignored);
  std::vector<Jump> jumps = findJumps(systems);
  renameLinkedSystems(systems, jumps);
  drawSectorMap(params, systems, jumps, ignored);

  OutputFile json(folder + "/sector.json");
  writeJsonSector(json, params, systems, jumps);
  json.commit();
  OutputFile csv(folder + "/sector.csv");
  writeCsvSector(csv, systems, jumps);
  csv.commit();
  OutputFile pdf(folder + "/map.pdf");
  renderSvgToPdf(params.filename, pdf);
  pdf.commit();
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
