// The program's icon: a star with a jump route on a black square, drawn from a small SVG picture
// built into the program, so that it shows without any icon theme installed.
#pragma once

#include <wx/icon.h>
#include <wx/iconbndl.h>

namespace corv {

// The icon at the sizes window managers ask for (16 to 256 pixels).
wxIconBundle programIcons();

// The icon at `side` pixels, for the About box.
wxIcon programIcon(int side);

}  // namespace corv
