// Matching system names against what the user typed into the systems list's filter field.
//
// Case is ignored for the letters of the scripts names are mostly written in: ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic capitals match their small letters (a fixed table, the same
// in every locale). Everything else is matched byte for byte, which for well-formed UTF-8 never
// matches part of a character: a character's bytes cannot begin inside another's.
#pragma once

#include <string>
#include <string_view>

namespace corv {

// `text` with the capitals named above made small; bytes that are not well-formed UTF-8 are kept
// as they are.
std::string foldCase(std::string_view text);

// What a name must contain, already folded: at its start (`prefix`) or anywhere.
class NameMatch {
 public:
  NameMatch() = default;  // matches every name
  NameMatch(std::string_view typed, bool prefix) : folded_(foldCase(typed)), prefix_(prefix) {}

  bool empty() const { return folded_.empty(); }
  // Whether the name whose foldCase() is `foldedName` matches.
  bool matches(std::string_view foldedName) const {
    return prefix_ ? foldedName.starts_with(folded_)
                   : foldedName.find(folded_) != std::string_view::npos;
  }

 private:
  std::string folded_;
  bool prefix_ = false;
};

}  // namespace corv
