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

void bringIntoSight(wxScrolledWindow& scrolled, wxWindow& control) {
  int unitX = 0;
  int unitY = 0;
  scrolled.GetScrollPixelsPerUnit(&unitX, &unitY);
  if (unitY <= 0) return;
  const int top = control.GetScreenPosition().y - scrolled.GetScreenPosition().y;
  const int bottom = top + control.GetSize().y;
  const int height = scrolled.GetClientSize().y;
  int shift = 0;
  if (top < 0) {
    shift = top;
  } else if (bottom > height) {
    shift = std::min(top, bottom - height);
  }
  if (shift == 0) return;
  int startX = 0;
  int startY = 0;
  scrolled.GetViewStart(&startX, &startY);
  // Whole units, rounded away from the start so that the control ends up inside.
  const int units = shift > 0 ? (shift + unitY - 1) / unitY : -((-shift + unitY - 1) / unitY);
  scrolled.Scroll(-1, std::max(0, startY + units));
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
