// The width of a PNG picture the window's File > Export... writes, as typed in its save dialog.
//
// Toolkit-free, so that what the dialog's field is read as can be checked without a display.
#pragma once

#include <string>
#include <string_view>

namespace corv {

// The field's label, its width at first (the command-line tool's default) and its bounds.
extern const char* const kPngWidthLabel;
inline constexpr int kDefaultPngWidth = 2000;
inline constexpr int kMinPngWidth = 1;
inline constexpr int kMaxPngWidth = 32767;

// The width for an export to `path`: for a PNG (a name ending in ".png" in any letter case) the
// field's `text`, a whole number from 1 to 32767 in decimal digits alone, blanks around it
// ignored; any other text is refused with corv::Error (kInvalidValue) naming the field, its value
// the text as typed. Other formats have no width and leave the field unread.
int exportPngWidth(const std::string& path, std::string_view text);

}  // namespace corv
