// Reading a whole input file into memory in one go.
#pragma once

#include <optional>
#include <string>

namespace corv {

// The whole content of the regular file `path`, read in large blocks. nullopt when it cannot be
// opened, is not a regular file (a directory, a device, a pipe) or fails while being read; then
// `whyNot`, when given, receives the reason.
std::optional<std::string> readWholeFile(const std::string& path, std::string* whyNot = nullptr);

}  // namespace corv
