/*
 * Remembers the last committed text, so that leaving an unchanged field commits nothing.
 */
#include "shell/route/route_commit.h"

namespace corv {

bool CommittedEntry::commits(EntryEvent event, const std::string& text) {
  if (event == EntryEvent::kTyped) return false;
  if (event == EntryEvent::kLeft && committed_ == text) return false;
  committed_ = text;
  return true;
}

}  // namespace corv
