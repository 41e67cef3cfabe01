// Finding the system a route starts or ends at by its name, and names for a user who typed one.
//
// Names are compared exactly, byte for byte. Case is ignored only where the user is helped to a
// name (completion, suggestions), and only for the letters A to Z; other characters, non-ASCII
// ones included, compare as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stars/star_system.h"

namespace corv {

// The index of the one system named `name`. Throws Error(kInvalidValue) naming `label` (how the
// user gave the name, e.g. "--route FROM") when no system bears it, suggesting up to three names
// that begin alike, and when several do, listing their positions.
std::uint32_t systemNamed(const std::vector<StarSystem>& systems, std::string_view name,
                          const std::string& label);

// Up to `limit` distinct names, in name order, that share the longest beginning (one character at
// least, case ignored) with `name` that any name shares with it.
std::vector<std::string> namesBeginningAlike(const std::vector<StarSystem>& systems,
                                             std::string_view name, std::size_t limit);

// Up to `limit` distinct names that begin with `prefix`, case ignored, in name order.
std::vector<std::string> namesStartingWith(const std::vector<StarSystem>& systems,
                                           std::string_view prefix, std::size_t limit);

}  // namespace corv
