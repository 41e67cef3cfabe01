// StarSystem: one star system of a sector, and its random generation.
//
// Constructing a StarSystem generates a complete system from the run's parameters: a position
// inside the box, a name from the process-wide counter ("S000", "S001", ... "S999", "S1000"),
// 1 to 10 stars and one spectral type per star. The draws are taken from `random` in exactly
// this order: x (1..maxX), y (1..maxY), z (minZ..maxZ), multiplicity (1..1000) and, only after
// a 1000, a second one (1..1000); then each star's draws in turn (see the .cpp file).
//
// The counter counts every construction in the process, generated systems and systems built for
// a loaded data file alike; nothing resets it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "stars/map_parameters.h"
#include "stars/random_source.h"

namespace corv {

struct CellPos {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

// A point of the map in layout units (one cell is 150 units wide, y grows downward).
struct Point {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const Point&, const Point&) = default;
};

class StarSystem {
 public:
  // Generates a system. Requires non-empty ranges: maxX >= 1, maxY >= 1, minZ <= maxZ (throws
  // Error(kInvalidValue) otherwise, before any draw). Writes "Made a black hole" or "Made a
  // neutron star" to `diagnostics` when such a star is made.
  StarSystem(const MapParameters& params, RandomSource& random, std::ostream& diagnostics);

  // A system of the given values, as a hand edit makes it: no draw is made and the counter does
  // not move. nStars follows `stars`, mapPos follows x and y. `params` must outlive the system.
  StarSystem(const MapParameters& params, std::string name, std::int64_t x, std::int64_t y,
             std::int64_t z, std::vector<std::string> stars);

  // The stars of a system as the generator draws them, with the same draws in the same order as
  // a constructed system after its position: the multiplicity, then each star. Writes "Made a
  // black hole" or "Made a neutron star" to `diagnostics` as the generator does.
  static std::vector<std::string> drawStars(RandomSource& random, std::ostream& diagnostics);

  // True when a star's type begins with F, G or K (giants and supergiants included).
  bool hasHabitable() const;

  // How many systems this process has constructed so far; the next one is named from it.
  static std::uint64_t constructedCount() { return id; }

  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t z = 0;
  CellPos mapPos;
  std::int64_t nStars = 0;
  std::vector<std::string> stars;
  const MapParameters* mParams = nullptr;  // the run's record; outlives the system
  std::string name;
  Point drawnPos;  // set by the map's placement step

 private:
  StarSystem(RandomSource& random, std::ostream& diagnostics);  // draws stars only

  void _generatePosition();
  void _generateMultiplicity();
  void _generateSpectralType();
  std::string _getMSSubType(char spClass);
  std::string _getGiantSpectralType();
  std::string _generateStar();

  std::int64_t draw(std::int64_t lo, std::int64_t hi) { return random_->draw(lo, hi); }

  static inline std::uint64_t id = 0;

  // Only used while constructing.
  RandomSource* random_ = nullptr;
  std::ostream* diagnostics_ = nullptr;
};

// "S%03d" of a counter value: at least three digits, never cut.
std::string systemName(std::uint64_t counter);

}  // namespace corv
