// The text of a sector data file, written to any sink that has write(std::string_view) and
// print(fmt format, args...) (OutputFile, StringTextSink).
//
// A system block is five lines; link lines follow the blocks; one empty line ends the file:
//   Name: S000\n
//   Coordinates: (3,7,-2)\n          no blank inside the parentheses
//   Number of Stars: 2\n             nStars, as held (not the size of stars)
//   Spectral Types: M0, K0III\n      the types joined by ", "
//   \n
//   Link: "S000" "S004"\n
//   \n
#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

template <typename Sink>
void formatSystemBlock(Sink& out, const StarSystem& system) {
  out.print("Name: {}\nCoordinates: ({},{},{})\nNumber of Stars: {}\nSpectral Types: ", system.name,
            system.x, system.y, system.z, system.nStars);
  for (std::size_t i = 0; i < system.stars.size(); ++i) {
    if (i != 0) out.write(", ");
    out.write(system.stars[i]);
  }
  out.write("\n\n");
}

// One block per system, in list order.
template <typename Sink>
void formatSystemData(Sink& out, const std::vector<StarSystem>& sList) {
  for (const StarSystem& system : sList)
    formatSystemBlock(out, system);
}

template <typename Sink>
void formatLinkLine(Sink& out, const Jump& jump) {
  out.print("Link: \"{}\" \"{}\"\n", jump.first, jump.second);
}

// One link line per jump, in list order, then the closing empty line (also for no jumps).
template <typename Sink>
void formatConnectionData(Sink& out, const std::vector<Jump>& jList) {
  for (const Jump& jump : jList)
    formatLinkLine(out, jump);
  out.write("\n");
}

// A sink that collects the text in memory.
struct StringTextSink {
  std::string text;

  void write(std::string_view part) { text.append(part); }

  template <typename... T>
  void print(fmt::format_string<T...> format, T&&... args) {
    fmt::format_to(std::back_inserter(text), format, std::forward<T>(args)...);
  }
};

}  // namespace corv
