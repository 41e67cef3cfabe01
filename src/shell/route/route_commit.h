// When a route field's entry counts: the route is asked for, and a problem with the entry is
// said, only once the entry is committed by Enter or by leaving the field, never while it is
// still being typed (a name half typed, a range the user is about to change).
#pragma once

#include <optional>
#include <string>

namespace corv {

enum class EntryEvent {
  kTyped,  // the text changed under the user's keys, or a completion was taken
  kEnter,  // Enter in the field
  kLeft,   // the field lost the keyboard focus
};

// One field's last committed text.
class CommittedEntry {
 public:
  // Whether `event`, with the field holding `text`, commits the entry: Enter always does (it
  // always gets an answer); leaving the field does when the text differs from the last committed
  // one; typing never does.
  bool commits(EntryEvent event, const std::string& text);

  // The text is set from outside (a system chosen on the map, the field emptied): it counts as
  // committed.
  void set(const std::string& text) { committed_ = text; }

 private:
  std::optional<std::string> committed_;
};

}  // namespace corv
