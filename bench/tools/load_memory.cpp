// The peak memory of loading a sector, a process per file, for comparing the JSON import with
// loading the data file (Google Benchmark measures time only, and a process's peak cannot be
// reset).
//   corvantis_load_memory make FOLDER   writes FOLDER/sector.dat and FOLDER/sector.json, the same
//                                        sector of 10^6 systems the format benchmarks use
//   corvantis_load_memory load FILE     loads FILE and prints the process's peak resident memory
#include <sys/resource.h>

#include <iostream>
#include <sstream>
#include <string>

#include "bench_sector.h"
#include "common/error.h"
#include "common/output_file.h"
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
}

void load(const std::string& file) {
  const MapParameters params = benchSector(kSystems);
  MersenneSource random(1);
  std::ostringstream diagnostics;
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  loadData(file, params, random, diagnostics, systems, jumps);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::cout << file << ": " << systems.size() << " systems, " << jumps.size()
            << " jumps, peak resident memory " << usage.ru_maxrss / 1024 << " MiB\n";
}

}  // namespace
}  // namespace corv

int main(int argc, char** argv) {
  const std::string command = argc == 3 ? argv[1] : "";
  if (command != "make" && command != "load") {
    std::cerr << "usage: corvantis_load_memory make FOLDER | load FILE\n";
    return 2;
  }
  try {
    if (command == "make") {
      corv::make(argv[2]);
    } else {
      corv::load(argv[2]);
    }
  } catch (const corv::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
