// How large a run's files will be, known before they are written.
//
// A map's text grows with its grid as well as with its systems: a sector ten million cells wide
// and one high holds no system yet makes a map of more than a gigabyte. The estimates below let
// a run refuse such a map before it writes a byte, instead of filling the disk with it.
#pragma once

#include <cstdint>
#include <string>

#include "stars/map_parameters.h"

namespace corv {

// The largest total size of a run's files unless the user sets another limit.
inline constexpr std::uint64_t kDefaultMaxOutputBytes = std::uint64_t{8} << 30;

// About how many bytes the SVG map and the data file of a sector drawn with `params` take, with
// `systems` systems and `jumps` jump routes (as doubles: a hostile size must not overflow).
// Close to the typical size; a sector of unusually many stars per system writes more.
double estimatedMapBytes(const MapParameters& params, double systems, double jumps);
double estimatedDataBytes(double systems, double jumps);

// The bytes free to an unprivileged writer on the file system holding `path`'s folder, or
// nothing when that cannot be told (a device, a missing folder).
std::uint64_t freeBytesNear(const std::string& path, bool& known);

// "812.0 KiB", "1.4 GiB": a size for a message.
std::string readableSize(double bytes);

}  // namespace corv
