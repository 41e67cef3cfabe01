/*
 * Ends a load whose input cannot be read: the fixed line goes out first, because the throw
 * carrying the reason never returns.
 */
#include "sectordata/loaded_sector.h"

#include <fmt/format.h>

#include <ostream>

#include "common/error.h"

namespace corv {

void cannotOpenInput(const std::string& fName, const std::string& whyNot,
                     std::ostream& diagnostics) {
  diagnostics << "Unable to open file\n";
  throw Error(Error::Kind::kCannotOpenInput,
              fmt::format("cannot open the input data file ({})", whyNot), {fName, {}});
}

}  // namespace corv
