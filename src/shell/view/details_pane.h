// The details of the system selected in the map view: its name, position, stars and whether it
// is habitable above, its jump routes (the other end's name and the rounded distance, shortest
// first) in a list below, which takes whatever height the pane has beyond its smallest. A click on
// a route, or Enter on the route with the list's cursor, hands its other end to `onRoute`; the
// arrow keys only move the cursor, and Enter never leaves the list. The hand-over waits until the
// toolkit is done with the click or key, since `onRoute` usually shows another system here, which
// replaces the list's rows.
//
// Below the list, "Link to..." asks for the other end of a new route from the system shown (the
// map view waits for a click on it) and "Unlink" removes the route of the list's cursor; a right
// click on a route offers "Go to its other end" and "Unlink" (and writes "menu: jump route" to
// standard error). Both wait while the pane is locked
// (a run or a save lasts) and while no system is shown.
//
// Whenever it shows another system, or none, it also writes its text to standard error as
// "details: " lines ("details: none" for no selection), so that what it shows can be read
// without a screen.
#pragma once

#include <wx/panel.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "map/scene.h"

class wxButton;
class wxListBox;
class wxMouseEvent;
class wxStaticText;

class DetailsPane : public wxPanel {
 public:
  using RouteFn = std::function<void(std::size_t system)>;
  struct Edits {
    std::function<void(std::size_t system)> linkTo;  // the system shown
    // The system shown and the other end of the route to remove.
    std::function<void(std::size_t system, std::size_t end)> unlink;
  };

  DetailsPane(wxWindow* parent, RouteFn onRoute, Edits edits);

  // Shows system `system` of `scene`, or that none is selected.
  void show(const corv::Scene* scene, std::optional<std::size_t> system);
  // While locked, the pane links and unlinks nothing.
  void lock(bool locked);

 private:
  // Hands the route of the list's selected row to `onRoute`, once the event under way is done.
  void goToSelectedRoute();
  void unlinkSelectedRoute();
  void onRouteMenu(wxMouseEvent& event);
  void enableEdits();

  RouteFn onRoute_;
  Edits edits_;
  wxButton* linkTo_ = nullptr;
  wxButton* unlink_ = nullptr;
  std::optional<std::size_t> system_;  // the system shown
  bool locked_ = false;
  wxStaticText* summary_ = nullptr;
  wxListBox* routes_ = nullptr;
  std::vector<std::size_t> routeEnds_;  // the other end of each row of routes_
  const corv::Scene* scene_ = nullptr;  // the scene shown, whose systems routeEnds_ names
};
