/*
 * Draws icons of any size from one SVG text, either a whole bundle for windows or a single icon.
 */
#include "shell/program_icon.h"

#include <wx/bmpbndl.h>

namespace corv {
namespace {

// Shapes are painted in order, so the star covers the end of the route line. Its gradient reaches
// opacity 0 at the circle's edge and fades into the black without a rim.
constexpr const char* kIconSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<defs><radialGradient id="star" cx="40" cy="24" r="16" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#ffe680"/>
<stop offset="1" stop-color="#ff9900" stop-opacity="0"/></radialGradient></defs>
<rect x="0" y="0" width="64" height="64" rx="10" fill="#000000"/>
<path d="M14 50 L40 24" stroke="#ffffff" stroke-width="3"/>
<circle cx="14" cy="50" r="6" fill="#ff7043"/>
<circle cx="40" cy="24" r="16" fill="url(#star)"/>
</svg>)svg";

// The 64 by 64 is the bundle's default size, equal to the viewBox; it does not limit the sizes
// asked of it later.
wxBitmapBundle iconPicture() {
  return wxBitmapBundle::FromSVG(kIconSvg, wxSize(64, 64));
}

}  // namespace

wxIconBundle programIcons() {
  const wxBitmapBundle picture = iconPicture();
  wxIconBundle icons;
  for (int side : {16, 24, 32, 48, 64, 128, 256})
    icons.AddIcon(picture.GetIcon(wxSize(side, side)));
  return icons;
}

wxIcon programIcon(int side) {
  return iconPicture().GetIcon(wxSize(side, side));
}

}  // namespace corv
