// What every sector reader does at its edges: failing on a file it cannot open, and handing
// the records it read to the caller's lists.
#pragma once

#include <iosfwd>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// Writes "Unable to open file" to `diagnostics` and throws Error(kCannotOpenInput) naming
// `fName` and why it could not be read.
[[noreturn]] void cannotOpenInput(const std::string& fName, const std::string& whyNot,
                                  std::ostream& diagnostics);

// Appends `systems` and `jumps` to the caller's lists (moved whole when a list is empty) and
// returns `sysList`, as the readers' interfaces promise.
inline std::vector<StarSystem>& deliverSector(std::vector<StarSystem>&& systems,
                                              std::vector<Jump>&& jumps,
                                              std::vector<StarSystem>& sysList,
                                              std::vector<Jump>& cList) {
  const auto appendAll = [](auto& to, auto&& from) {
    if (to.empty()) {
      to = std::move(from);
      return;
    }
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  appendAll(sysList, std::move(systems));
  appendAll(cList, std::move(jumps));
  return sysList;
}

}  // namespace corv
