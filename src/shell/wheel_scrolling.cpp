/*
 * Binds a wheel handler to each descendant of a column, which either leaves the event to the
 * control or scrolls the column in its place.
 */
#include "shell/wheel_scrolling.h"

#include <wx/scrolwin.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "shell/native_widgets.h"
#include "shell/wheel_target.h"

namespace {

// Shared by the bound controls, so part notches carry over when the pointer moves between them;
// each axis has its own remainder.
struct ColumnWheel {
  explicit ColumnWheel(wxScrolledWindow& scrolled) : column(&scrolled) {}
  wxScrolledWindow* column;
  corv::WheelSteps down;
  corv::WheelSteps across;
};

void onWheel(wxWindow& control, ColumnWheel& wheel, wxMouseEvent& event) {
  const bool vertical = event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
  // The toolkit's horizontal rotation is positive to the right, towards the end.
  const int rotation = vertical ? event.GetWheelRotation() : -event.GetWheelRotation();
  const std::optional<corv::ScrollExtent> extent = scrollExtent(control, vertical);
  if (corv::wheelTarget(extent ? &*extent : nullptr, rotation) == corv::WheelGoesTo::kControl) {
    event.Skip();
    return;
  }
  // With a delta of 120 and 3 lines, a rotation of -60 gives 0 steps and the next -60 gives 3. The
  // event is not skipped, so the control does not act on it.
  const int steps = (vertical ? wheel.down : wheel.across)
                        .add(rotation, event.GetWheelDelta(), event.GetLinesPerAction());
  if (steps == 0) return;
  int x = 0;
  int y = 0;
  wheel.column->GetViewStart(&x, &y);
  if (vertical) {
    // -1 leaves the other axis where it is.
    wheel.column->Scroll(-1, std::max(0, y + steps));
  } else {
    wheel.column->Scroll(std::max(0, x + steps), -1);
  }
}

void bindDescendants(wxWindow& window, const std::shared_ptr<ColumnWheel>& wheel) {
  for (wxWindow* child : window.GetChildren()) {
    child->Bind(wxEVT_MOUSEWHEEL,
                [child, wheel](wxMouseEvent& event) { onWheel(*child, *wheel, event); });
    bindDescendants(*child, wheel);
  }
}

}  // namespace

void scrollColumnByWheel(wxScrolledWindow& column) {
  bindDescendants(column, std::make_shared<ColumnWheel>(column));
}
