// The window's route: its fields, its itinerary and the route drawn on the map.
//
// "From" and "To" offer the names of the map's systems that begin as typed (case ignored), in a
// list below the field that takes neither mouse nor keyboard (name_completion.h). An entry counts
// once it is committed, by Enter or by leaving its field (route_commit.h): a name that names one
// system then chooses that end, and one that does not says why on the status line and marks the
// field (a name no system bears, with up to three that begin alike; a name several systems
// share). "Range" is empty to travel along the jump routes, else a whole number of cells, 1 or
// more: any other text marks the field with the reason in its tool tip. "fewest jumps" asks for the
// route of fewest jumps. routeFrom() and routeTo() ("Route from here", "Route to here") choose an
// end by its system.
//
// Whenever both ends are chosen and the range can be read, the route is found on a worker
// (RouteWorker), the latest choice replacing any search under way. When it comes it is drawn on
// the map (`show`), listed below the fields (the list taking whatever height the panel has
// beyond its smallest), one row per stop with the jump's length and the running total, said on the
// status line and written to standard error as "route: " lines, one per row; no route, or a
// failure, goes to the status line as an error. A click on a row, or Enter on it, hands its stop to
// `goTo`. clear() ("Clear route", Escape) and a new map remove the route, and say "route: none" on
// standard error.
#pragma once

#include <wx/panel.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/generation_run.h"
#include "shell/route/route_commit.h"
#include "shell/route/route_worker.h"
#include "shell/view/shown_scene.h"

class NameCompletion;
class wxCheckBox;
class wxListBox;
class wxTextCtrl;

class RoutePanel : public wxPanel {
 public:
  struct Hooks {
    std::function<void(const std::vector<corv::Point>* points)> show;  // null: no route
    std::function<void(std::size_t system)> goTo;
    std::function<void(const std::string& text, bool isError)> status;
  };

  RoutePanel(wxWindow* parent, Hooks hooks);
  ~RoutePanel() override;

  // Routes are found in `sector` from now on and drawn at the drawn positions of `scene` (none
  // when null, or when it is not the sector's map); the route and both ends are cleared.
  void setMap(std::shared_ptr<const corv::KeptSector> sector,
              std::shared_ptr<const corv::ShownScene> scene);

  void routeFrom(std::size_t system) { chooseEnd(from_, system); }
  void routeTo(std::size_t system) { chooseEnd(to_, system); }

  // Whether there is a route, a search or an end to clear.
  bool active() const;
  // Whether Escape now belongs to a list of completions open below the end field with the
  // keyboard focus; closeCompletions() tells that Escape closed it.
  bool completing() const;
  void closeCompletions();
  // The route shown and its points on the map (the drawn positions of its stops, layout units);
  // null when none is shown, or when it has no map to be drawn on.
  const corv::Route* shownRoute() const { return route_ ? &*route_ : nullptr; }
  const std::vector<corv::Point>* shownPoints() const {
    return route_ && scene_ ? &drawn_ : nullptr;
  }
  // Removes the route and both ends.
  void clear();
  // Gives "From" the keyboard, its text selected.
  void focusFrom();

 private:
  struct EndControl {
    wxTextCtrl* field = nullptr;
    const char* label = "";
    std::optional<std::uint32_t> system;
    corv::CommittedEntry entry;
    std::unique_ptr<NameCompletion> completion;
  };

  wxTextCtrl* addEndField(EndControl& end, const char* label);
  void chooseEnd(EndControl& end, std::size_t system);
  // The field's text after `event`: committed (Enter, leaving the field), it is read again, why
  // it names no system goes to the status line, and the route is asked for; typed, it is only
  // unmarked.
  void readEnd(EndControl& end, corv::EntryEvent event);
  void readRange(corv::EntryEvent event);
  // Asks for the route when both ends are chosen and the range can be read.
  void plan();
  void answered(const corv::RouteWorker::Answer& answer);
  void showItinerary(const std::vector<std::string>& rows, const corv::Route& route);
  void removeRoute();
  // Both ends unchosen, their fields empty and unmarked.
  void emptyEnds();
  void goToSelectedStop();

  Hooks hooks_;
  std::shared_ptr<const corv::KeptSector> sector_;
  std::shared_ptr<const corv::ShownScene> scene_;
  EndControl from_;
  EndControl to_;
  wxTextCtrl* range_ = nullptr;
  corv::CommittedEntry rangeEntry_;
  wxCheckBox* fewestJumps_ = nullptr;
  wxListBox* itinerary_ = nullptr;
  std::vector<std::uint32_t> stops_;  // the system of each row of itinerary_
  std::vector<corv::Point> drawn_;    // the route on the map, while one is shown
  std::optional<corv::Route> route_;  // the route shown
  bool shown_ = false;
  corv::RouteWorker worker_;
};
