// The mouse and the keys of the map view, while it shows a run's scene.
//
// The wheel zooms about the point under the cursor; a drag with the left button pans by the
// dragged distance; a double click on empty space and Home fit the map to the view again (on a
// system its second press counts as a press of its own); the
// arrow keys pan by an eighth of the view; Ctrl++ (or Ctrl+=) and Ctrl+-, and the keypad's + and
// - alone, zoom about the cursor when it is in the view, else about the centre. A click that did
// not drag hands the system under it, or none, to `onClick`; Escape hands it none. A double click
// on a system, after its first click selected it, and Enter call `onOpen`. A drag with Shift held
// draws a rectangle instead of panning, and hands the systems inside it to `onBox` when the button
// is released. Delete hands the view's selection to `onDelete`. Hovering a system shows its name in
// a tool tip, hovering elsewhere what `describe` says of the point, if anything (a faction's
// territory). Keys reach the view once it has the focus, which a click or Tab gives it.
//
// Every handler catches what it could throw: no exception leaves an event handler.
#pragma once

#include <wx/gdicmn.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/view/scene_view.h"

class wxWindow;
class wxMouseEvent;
class wxKeyEvent;

class MapControls {
 public:
  using ClickFn = std::function<void(std::optional<std::size_t> system)>;
  using BoxFn = std::function<void(std::vector<std::size_t> systems)>;
  // What to say of the map under a view point where no system is; empty for nothing.
  using DescribeFn = std::function<std::string(corv::Point viewPoint)>;
  using OpenFn = std::function<void()>;

  // Binds the events of `view`, which shows `scene`; both must outlive this.
  MapControls(wxWindow& view, corv::SceneView& scene, ClickFn onClick, OpenFn onOpen);

  void setBoxListener(BoxFn onBox) { onBox_ = std::move(onBox); }
  void setDescriber(DescribeFn describe) { describe_ = std::move(describe); }
  void setDeleteListener(OpenFn onDelete) { onDelete_ = std::move(onDelete); }
  // The rectangle a Shift drag is drawing, in view pixels, while it lasts.
  std::optional<wxRect> band() const;

  // The scene changed under the cursor: the tool tip names what lies there now.
  void hoverAgain();

  // Zooms one step in (factor > 1) or out about the cursor, or the view's centre.
  void zoomStep(bool in);
  void fit();

 private:
  void onWheel(wxMouseEvent& event);
  void onLeftDown(wxMouseEvent& event);
  void onMotion(wxMouseEvent& event);
  void onLeftUp(wxMouseEvent& event);
  void onDoubleClick(wxMouseEvent& event);
  void onKey(wxKeyEvent& event);
  void changed();
  // Shows the name of the system under `at` as the view's tool tip.
  void hover(wxPoint at);
  corv::Point cursorOrCentre() const;

  wxWindow& view_;
  corv::SceneView& scene_;
  ClickFn onClick_;
  BoxFn onBox_;
  DescribeFn describe_;
  OpenFn onOpen_;
  OpenFn onDelete_;
  bool banding_ = false;              // the button went down with Shift: the drag selects
  std::string tip_;                   // the tool tip shown
  std::optional<wxPoint> pressedAt_;  // where the left button went down, while it is down
  wxPoint lastDrag_;
  bool dragged_ = false;
  std::optional<std::size_t> hovered_;
  const void* hoveredIn_ = nullptr;  // the scene hovered_ belongs to
};
