// The parameters of one generation run, built by a shell from its form or options and only read
// afterwards. The defaults are those of the window's form.
#pragma once

#include <cstdint>
#include <string>

namespace corv {

struct MapParameters {
  std::int64_t maxX = 20;  // cells along x; x runs 1..maxX
  std::int64_t maxY = 20;  // cells along y; y runs 1..maxY
  std::int64_t minZ = -9;  // inclusive range of the layers z
  std::int64_t maxZ = 10;
  double stellarDensity = 0.004;           // systems per cell of the box
  std::string filename = "sampleMap.svg";  // the SVG map file
  std::string datafile = "sampleMap.dat";  // the sector data file
  double scale = 1.0;                      // text scale; also scales star symbols and their spacing
  bool printZ = true;                      // draw each system's z label
};

// The z range of a sector `thickness` layers thick: thickness / 2 layers below zero (one less
// for an even thickness) and thickness / 2 above, halves rounded down. 20 gives -9..10.
struct ZRange {
  std::int64_t minZ;
  std::int64_t maxZ;
};
ZRange zRangeForThickness(std::int64_t thickness);

}  // namespace corv
