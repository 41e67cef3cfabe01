// A list of the user's own system names, read from a text file.
//
// The file is UTF-8 (a byte order mark at its start is skipped), one name a line; a line feed,
// a carriage return and line feed, or a lone carriage return ends a line. Lines that are empty or
// hold only blanks and tabs are skipped, and so are comments: lines whose first character other
// than a blank or tab is "#". Every other line is one name, taken as it stands, and must be a name
// the data file can keep (see name_rules.h). A name that stands twice in the list is refused
// rather than renamed: the list is the user's, and a repeat in it is most likely a slip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corv {

struct NameList {
  std::string file;                // the path as given, for messages
  std::vector<std::string> names;  // in file order
};

// Reads the list in `path`. Throws Error(kRefusedInput) naming the file, and the line and value
// where there is one, when the file cannot be read, holds invalid UTF-8, or a line is a name that
// cannot be kept or that an earlier line holds already.
NameList readNameList(const std::string& path);

// The same for the text of a file, `file` naming it in messages.
NameList parseNameList(std::string_view text, const std::string& file);

}  // namespace corv
