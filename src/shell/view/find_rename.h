// The find field after a rename: it follows the system it names, as the map and the details do.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace corv {

// What the find field last found: the system, and the text that found it.
struct FoundByName {
  std::optional<std::size_t> system;
  std::string text;
};

// The find field's text after system `renamed` was renamed from `oldName` to `newName`: the new
// name when the text is the old name exactly, or when the text is still the one that found that
// system (a beginning such as "Raul"); the text as it is otherwise.
std::string findTextAfterRename(const std::string& text, const FoundByName& found,
                                std::size_t renamed, const std::string& oldName,
                                const std::string& newName);

}  // namespace corv
