// The peak memory of loading a sector, a process per file, for comparing the JSON import with
// loading the data file (Google Benchmark measures time only, and a process's peak cannot be
// reset).
//   corvantis_load_memory make FOLDER   writes FOLDER/sector.dat and FOLDER/sector.json, the same
//                                        sector of 10^6 systems the format benchmarks use, and
//                                        FOLDER/sector-notes.json, that sector with short notes
//                                        on every system (about 100 bytes a system)
//   corvantis_load_memory load FILE     loads FILE and prints the process's peak resident memory
//   corvantis_load_memory open FILE     loads FILE as the window opens a document (the sector
//                                        kept, a document made of it) and prints the same
// Both also print the resident memory once loaded, when the file's text has been given back.
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "bench_sector.h"
#include "common/error.h"
#include "common/output_file.h"
#include "sector/sector_document.h"
#include "sectordata/datafile/load_data.h"
#include "sectordata/datafile/write_data.h"
#include "sectordata/json/write_json.h"
#include "stars/sector.h"

namespace corv {
namespace {

constexpr std::int64_t kSystems = 1'000'000;

void make(const std::string& folder) {
  MapParameters params = benchSector(kSystems);
  params.datafile = folder + "/sector.dat";
  MersenneSource random(20240601);
  std::ostringstream ignored;
  const std::vector<StarSystem> systems = createSystems(params, random, ignored);
  const std::vector<Jump> jumps = findJumps(systems);
  writeDataFile(params, systems, jumps);
  OutputFile json(folder + "/sector.json");
  writeJsonSector(json, params, systems, jumps);
  json.commit();
  // Short notes of a few words each, differing from system to system as typed ones would.
  SectorNotes notes;
  std::size_t noteBytes = 0;
  for (std::size_t s = 0; s < systems.size(); ++s) {
    SystemNotes note{"Smugglers meet at the " + std::to_string(s % 977) + "th moon's dock.",
                     "A quiet world of " + std::to_string(s % 89) + " mining towns and one port."};
    noteBytes += note.gm.size() + note.players.size();
    notes.set(s, note);
  }
  OutputFile noted(folder + "/sector-notes.json");
  writeJsonSector(noted, params, systems, jumps, &notes);
  noted.commit();
  std::cout << "notes: " << noteBytes / 1'000'000 << " MB of text\n";
}

long peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The resident memory now: what the loaded sector keeps once the file's text is gone.
long residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

void load(const std::string& file, bool asDocument) {
  const MapParameters params = benchSector(kSystems);
  MersenneSource random(1);
  std::ostringstream diagnostics;
  auto sector = std::make_shared<KeptSector>();
  loadData(file, params, random, diagnostics, sector->systems, sector->jumps, nullptr, {},
           &sector->notes);
  std::cout << file << ": " << sector->systems.size() << " systems, " << sector->jumps.size()
            << " jumps, " << sector->notes.size() << " noted";
  std::optional<SectorDocument> document;
  if (asDocument) {
    document.emplace(std::move(sector));
    std::cout << ", as a document";
  }
  std::cout << ", peak resident memory " << peakMiB() << " MiB, resident after loading "
            << residentMiB() << " MiB\n";
}

}  // namespace
}  // namespace corv

int main(int argc, char** argv) {
  const std::string command = argc == 3 ? argv[1] : "";
  if (command != "make" && command != "load" && command != "open") {
    std::cerr << "usage: corvantis_load_memory make FOLDER | load FILE | open FILE\n";
    return 2;
  }
  try {
    if (command == "make") {
      corv::make(argv[2]);
    } else {
      corv::load(argv[2], command == "open");
    }
  } catch (const corv::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
