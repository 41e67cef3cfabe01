#include "shell/scroll_into_view.h"

#include <wx/scrolwin.h>

#include <algorithm>

namespace {

wxScrolledWindow* scrolledAround(wxWindow* window) {
  for (wxWindow* up = window->GetParent(); up != nullptr; up = up->GetParent()) {
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(up)) return scrolled;
  }
  return nullptr;
}

// How far to scroll along one axis so that the span from `start` to `end` (relative to the view's
// start) lies inside a view `length` long: as little as possible, its start first when it is
// longer than the view.
int shiftToShow(int start, int end, int length) {
  if (start < 0) return start;
  if (end > length) return std::min(start, end - length);
  return 0;
}

// Whole units, rounded away from the start so that the control ends up inside.
int unitsFor(int shift, int unit) {
  return shift > 0 ? (shift + unit - 1) / unit : -((-shift + unit - 1) / unit);
}

void bringIntoSight(wxScrolledWindow& scrolled, wxWindow& control) {
  int unitX = 0;
  int unitY = 0;
  scrolled.GetScrollPixelsPerUnit(&unitX, &unitY);
  const wxPoint at = control.GetScreenPosition() - scrolled.GetScreenPosition();
  const wxSize view = scrolled.GetClientSize();
  const int shiftX = unitX > 0 ? shiftToShow(at.x, at.x + control.GetSize().x, view.x) : 0;
  const int shiftY = unitY > 0 ? shiftToShow(at.y, at.y + control.GetSize().y, view.y) : 0;
  if (shiftX == 0 && shiftY == 0) return;
  int startX = 0;
  int startY = 0;
  scrolled.GetViewStart(&startX, &startY);
  scrolled.Scroll(shiftX == 0 ? -1 : std::max(0, startX + unitsFor(shiftX, unitX)),
                  shiftY == 0 ? -1 : std::max(0, startY + unitsFor(shiftY, unitY)));
}

}  // namespace

void keepFocusInSight(wxWindow& panel) {
  panel.Bind(wxEVT_CHILD_FOCUS, [&panel](wxChildFocusEvent& event) {
    event.Skip();
    wxWindow* focused = event.GetWindow();
    wxScrolledWindow* scrolled = scrolledAround(&panel);
    if (focused == nullptr || scrolled == nullptr) return;
    // After the column's own handling, which scrolls for the panel as a whole.
    panel.CallAfter([scrolled, focused] {
      if (wxWindow::FindFocus() == focused) bringIntoSight(*scrolled, *focused);
    });
  });
}
