// Small helpers shared by the sector data tests: system blocks as text, and
// loading a text while capturing what the reader writes.
#pragma once

#include <fmt/format.h>

#include <sstream>
#include <string>
#include <vector>

#include "sectordata/datafile/load_data.h"
#include "stars/map_parameters.h"
#include "stars/random_source.h"
#include "stars/sector.h"
#include "stars/star_system.h"
#include "support/systems.h"

namespace corv::testing {

// The five lines of a well-formed system block, ending in "\n".
inline std::string block(const std::string& name, const std::string& types = "G2",
                         const std::string& coordinates = "(1,2,3)", int count = 1) {
  return fmt::format("Name: {}\nCoordinates: {}\nNumber of Stars: {}\nSpectral Types: {}\n\n", name,
                     coordinates, count, types);
}

struct Loaded {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  std::string diagnostics;
  std::string warning;
};

inline Loaded loadText(const std::string& text, std::uint64_t seed = 7) {
  Loaded loaded;
  MersenneSource random(seed);
  std::ostringstream diagnostics;
  loadDataText(text, "test.dat", testParams(), random, diagnostics, loaded.systems, loaded.jumps,
               &loaded.warning);
  loaded.diagnostics = diagnostics.str();
  return loaded;
}

// How many lines of `diagnostics` read exactly `line`.
inline int countLines(const std::string& diagnostics, const std::string& line) {
  std::istringstream in(diagnostics);
  int count = 0;
  for (std::string each; std::getline(in, each);)
    count += each == line ? 1 : 0;
  return count;
}

// How many lines of `diagnostics` are "No Match (line N)" lines.
inline int countNoMatch(const std::string& diagnostics) {
  std::istringstream in(diagnostics);
  int count = 0;
  for (std::string each; std::getline(in, each);)
    count += each.starts_with("No Match (line ") && each.ends_with(")") ? 1 : 0;
  return count;
}

}  // namespace corv::testing
