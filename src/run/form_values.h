// The settings of a run as the window's form (and the tool's options) hold them, their defaults,
// and the MapParameters made from them.
//
// Kept free of any window toolkit so that the arithmetic of a run's parameters can be checked on
// its own; the window only copies its fields into a FormValues and back.
#pragma once

#include <cstdint>
#include <string>

#include "stars/map_parameters.h"

namespace corv {

struct FormValues {
  std::int64_t xSize = 20;  // map width in cells
  std::int64_t ySize = 20;  // map height in cells
  std::int64_t zSize = 20;  // map thickness in layers
  double stellarDensity = 0.004;
  double textScale = 1.0;
  std::string outMapName = "sampleMap.svg";
  std::string outDataName = "sampleMap.dat";
  std::string inDataName;  // empty: a new sector; anything else, blanks too, is a file to load
  bool printZ = true;
  bool fitToLoaded = false;  // a loaded sector sets the map's width and height to its extent
};

// The lower bounds and shown decimals of the form's number fields.
inline constexpr std::int64_t kMinSize = 1;
inline constexpr double kMinStellarDensity = 0.0;
inline constexpr int kStellarDensityDigits = 4;
inline constexpr double kMinTextScale = 0.25;
inline constexpr int kTextScaleDigits = 2;

// A new record from the form: the sizes and names as they are, the thickness turned into the z
// range zRangeForThickness gives (20 layers: -9..10). Checks nothing; the run does.
MapParameters createParamDict(const FormValues& form);

}  // namespace corv
