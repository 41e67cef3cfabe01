/*
 * Turns the wheel, mouse and key events of a window into zooms, pans and fits of the scene view,
 * or into calls of the listeners. A left press is remembered in pressedAt_, motion beyond a
 * threshold makes it a drag, and the release settles whether it was a box, a pan or a click. An
 * empty pressedAt_ means that no press is under way, and the handlers rely on that. After a change
 * of the view a refresh is requested, and the painting follows from the scene's new state.
 */
#include "shell/view/map_controls.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "common/terminal_text.h"

namespace {

constexpr double kZoomStep = 1.25;    // one wheel notch or one Ctrl++
constexpr int kDragThreshold = 3;     // pixels a click may move and still be a click
constexpr double kArrowFraction = 8;  // an arrow key pans by the view's size over this

corv::Point pointOf(wxPoint p) {
  return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// Runs `fn`, reporting instead of letting through what it throws.
template <typename Fn>
void guarded(Fn fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    std::cerr << "error: " << corv::terminalSafe(e.what()) << std::endl;
  } catch (...) {
    std::cerr << "error: the map view failed" << std::endl;
  }
}

}  // namespace

MapControls::MapControls(wxWindow& view, corv::SceneView& scene, ClickFn onClick, OpenFn onOpen)
    : view_(view), scene_(scene), onClick_(std::move(onClick)), onOpen_(std::move(onOpen)) {
  view_.Bind(wxEVT_MOUSEWHEEL, &MapControls::onWheel, this);
  view_.Bind(wxEVT_LEFT_DOWN, &MapControls::onLeftDown, this);
  view_.Bind(wxEVT_MOTION, &MapControls::onMotion, this);
  view_.Bind(wxEVT_LEFT_UP, &MapControls::onLeftUp, this);
  view_.Bind(wxEVT_LEFT_DCLICK, &MapControls::onDoubleClick, this);
  view_.Bind(wxEVT_KEY_DOWN, &MapControls::onKey, this);
  // The system can take the mouse capture away in the middle of a drag. Forgetting the press then
  // ends the drag, and a later release is not taken for a click.
  view_.Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { pressedAt_.reset(); });
}

void MapControls::changed() {
  view_.Refresh(false);
}

corv::Point MapControls::cursorOrCentre() const {
  const wxPoint at = view_.ScreenToClient(wxGetMousePosition());
  const corv::ViewSize size = scene_.size();
  // A pointer outside the view, as when a key is pressed with the mouse elsewhere, would zoom
  // about a point that is not shown; the centre serves instead.
  if (at.x >= 0 && at.y >= 0 && at.x < size.width && at.y < size.height) return pointOf(at);
  return {size.width / 2.0, size.height / 2.0};
}

void MapControls::zoomStep(bool in) {
  guarded([&] {
    scene_.zoom(in ? kZoomStep : 1 / kZoomStep, cursorOrCentre());
    changed();
  });
}

void MapControls::fit() {
  guarded([&] {
    scene_.fit();
    changed();
  });
}

void MapControls::onWheel(wxMouseEvent& event) {
  guarded([&] {
    if (scene_.empty() || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    // The delta is a divisor below, so one that is not positive is replaced.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const double notches = static_cast<double>(event.GetWheelRotation()) / delta;
    // The power makes part notches add up: with a delta of 120, a rotation of 60 zooms by about
    // 1.118, and two of them by 1.25. A rotation of -120 gives 0.8, which undoes one notch in.
    scene_.zoom(std::pow(kZoomStep, notches), pointOf(event.GetPosition()));
    changed();
  });
}

void MapControls::onLeftDown(wxMouseEvent& event) {
  view_.SetFocus();
  pressedAt_ = event.GetPosition();
  lastDrag_ = event.GetPosition();
  dragged_ = false;
  // Testing onBox_ here lets onLeftUp call it without another test.
  banding_ = event.ShiftDown() && onBox_ && !scene_.empty();
  // With the capture, motion and the release reach the view even when the pointer leaves it.
  if (!view_.HasCapture()) view_.CaptureMouse();
}

void MapControls::onMotion(wxMouseEvent& event) {
  event.Skip();
  if (!pressedAt_ || !event.LeftIsDown()) {
    guarded([&] { hover(event.GetPosition()); });
    return;
  }
  guarded([&] {
    const wxPoint at = event.GetPosition();
    // From a press at (100, 100), moving to (103, 98) is still a click, while (104, 100) starts a
    // drag. Once dragged_ is set, coming back near the start does not make it a click again.
    if (!dragged_ && std::abs(at.x - pressedAt_->x) <= kDragThreshold &&
        std::abs(at.y - pressedAt_->y) <= kDragThreshold) {
      return;
    }
    dragged_ = true;
    if (banding_) {
      lastDrag_ = at;
      view_.Refresh(false);
      return;
    }
    // lastDrag_ still holds the press point at the first pan, so the pixels spent on the threshold
    // are not lost.
    scene_.pan(at.x - lastDrag_.x, at.y - lastDrag_.y);
    lastDrag_ = at;
    changed();
  });
}

std::optional<wxRect> MapControls::band() const {
  if (!pressedAt_ || !banding_ || !dragged_) return std::nullopt;
  // wxRect takes the two corners in either order, so the band may be drawn in any direction.
  return wxRect(*pressedAt_, lastDrag_);
}

void MapControls::hoverAgain() {
  guarded([&] {
    // Forgetting the hovered system gets past the early return in hover, so the tip is worked out
    // again.
    hovered_.reset();
    hover(view_.ScreenToClient(wxGetMousePosition()));
  });
}

void MapControls::hover(wxPoint at) {
  const std::optional<std::size_t> system = scene_.systemAt(pointOf(at));
  const void* scene = scene_.scene().get();
  // The scene is compared too, because the same index may name another system in another scene.
  // With no system there is no early return, since the description can differ from point to point.
  if (system && system == hovered_ && scene == hoveredIn_) return;
  hovered_ = system;
  hoveredIn_ = scene;
  std::string tip;
  if (system) {
    tip = std::string(scene_.scene()->scene->name(*system));
  } else if (describe_ && scene != nullptr) {
    tip = describe_(pointOf(at));
  }
  // Setting the same tip again at each motion is avoided.
  if (tip == tip_) return;
  tip_ = tip;
  if (tip.empty()) {
    view_.UnsetToolTip();
  } else {
    view_.SetToolTip(wxString::FromUTF8(tip));
  }
}

void MapControls::onLeftUp(wxMouseEvent& event) {
  if (view_.HasCapture()) view_.ReleaseMouse();
  if (!pressedAt_) return;
  const wxPoint pressedAt = *pressedAt_;
  // The press ends before a listener runs, so band() is already empty when the refresh below
  // repaints the view.
  pressedAt_.reset();
  guarded([&] {
    if (banding_ && dragged_) {
      view_.Refresh(false);
      onBox_(scene_.systemsIn(pointOf(pressedAt), pointOf(event.GetPosition())));
    } else if (dragged_) {
      // Pans by what the pointer moved since the last motion event.
      scene_.pan(event.GetX() - lastDrag_.x, event.GetY() - lastDrag_.y);
      changed();
    } else if (onClick_ && !scene_.empty()) {
      onClick_(scene_.systemAt(pointOf(event.GetPosition())));
    }
  });
}

void MapControls::onDoubleClick(wxMouseEvent& event) {
  bool onSystem = false;
  guarded([&] { onSystem = scene_.systemAt(pointOf(event.GetPosition())).has_value(); });
  // The second press of a double click comes as this event alone: on a system it is a press
  // like any other, so that a quick second click selects or drags as the first did.
  if (onSystem) {
    onLeftDown(event);
    if (onOpen_) guarded([&] { onOpen_(); });
    return;
  }
  // No press is recorded here, so the release that follows a double click on empty space does
  // nothing.
  guarded([&] {
    scene_.fit();
    changed();
  });
}

void MapControls::onKey(wxKeyEvent& event) {
  guarded([&] {
    const corv::ViewSize size = scene_.size();
    // In a view 800 pixels wide, an arrow key pans by 100.
    const double dx = size.width / kArrowFraction;
    const double dy = size.height / kArrowFraction;
    const bool ctrl = event.ControlDown();
    switch (event.GetKeyCode()) {
      case WXK_HOME:
        scene_.fit();
        break;
      case WXK_ESCAPE:
        if (onClick_) onClick_(std::nullopt);
        // Keys that only call a listener return here, past changed(), as they leave the zoom and
        // position alone.
        return;
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER:
        if (onOpen_) onOpen_();
        return;
      case WXK_DELETE:
      case WXK_NUMPAD_DELETE:
        if (onDelete_) onDelete_();
        return;
      case WXK_LEFT:
        // The map moves right, which brings what lies to the left into view.
        scene_.pan(dx, 0);
        break;
      case WXK_RIGHT:
        scene_.pan(-dx, 0);
        break;
      case WXK_UP:
        scene_.pan(0, dy);
        break;
      case WXK_DOWN:
        scene_.pan(0, -dy);
        break;
      case WXK_NUMPAD_ADD:
        scene_.zoom(kZoomStep, cursorOrCentre());
        break;
      case WXK_NUMPAD_SUBTRACT:
        scene_.zoom(1 / kZoomStep, cursorOrCentre());
        break;
      case '+':
      case '=':
        if (!ctrl) return event.Skip();
        scene_.zoom(kZoomStep, cursorOrCentre());
        break;
      case '-':
        if (!ctrl) return event.Skip();
        scene_.zoom(1 / kZoomStep, cursorOrCentre());
        break;
      default:
        return event.Skip();
    }
    changed();
  });
}
