/*
 * Compares strings and indices only, so a rename never starts a new search.
 */
#include "shell/view/find_rename.h"

namespace corv {

std::string findTextAfterRename(const std::string& text, const FoundByName& found,
                                std::size_t renamed, const std::string& oldName,
                                const std::string& newName) {
  if (text == oldName) return newName;
  // Text edited since the search differs from found.text and stays.
  if (found.system == renamed && found.text == text && !text.empty()) return newName;
  return text;
}

}  // namespace corv
