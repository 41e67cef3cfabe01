// The Systems panel: every system of the sector in a virtual list (name, x, y, z, stars,
// habitable, jump routes, faction when the sector has factions, notes), above it a filter field
// (the name contains, or begins with, what is typed; case ignored) and three boxes that narrow
// the list to habitable systems, linked ones and those with notes, with the count of rows shown.
// The list's logic is SystemsList's (systems_list.h); the panel only shows it.
//
// A click on a column's title sorts by it, a second click the other way round. Choosing one row
// tells `select` its system (the window selects and centres it on the map); choosing several
// (Shift, Ctrl, Ctrl+A) tells `selectMany` them all. selectSystem() shows the map's selection
// as the list's. Delete in the list tells `remove` the systems of the rows selected. Only the rows
// in sight are asked for their text, so a million rows cost no more than a hundred to draw.
//
// Whenever the rows change it writes a "systems: " line to standard error, the rows shown out of
// all, the order and the first names ("systems: 2 of 5 by Name up: Alpha, Beta"), so that a test
// can read it without a screen; whenever the selection changes, a "systems: selected " line.
//
// Controls are named for tests: "systemsFilter", "systemsMatch", "systemsHabitable",
// "systemsLinked", "systemsNoted", "systemsCount", "systemsList".
#pragma once

#include <wx/panel.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "shell/systems/systems_list.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;
class SystemsListView;

class SystemsPanel : public wxPanel {
 public:
  struct Listeners {
    std::function<void(std::size_t system)> select;
    std::function<void(std::vector<std::size_t> systems)> selectMany;
    std::function<void(std::vector<std::size_t> systems)> remove;
  };

  SystemsPanel(wxWindow* parent, Listeners listeners);

  // Lists `document` (null: nothing) as it is now, with `routes` jump routes per system; the
  // sort and the filter stay. `document` must outlive its use here.
  // `sector`: the document's edited sector, when the caller has it (see SystemRows).
  void show(const corv::SectorDocument* document, std::vector<std::uint32_t> routes,
            std::shared_ptr<const corv::KeptSector> sector = nullptr);
  // The document's name or notes of `system` changed.
  void systemEdited(std::size_t system);
  // The document's factions changed.
  void factionsEdited();
  // The map selected `system` (or nothing): the list selects its row alone and scrolls it into
  // sight, or selects nothing when the filter hides it.
  void selectSystem(std::optional<std::size_t> system);
  // The map selected several systems (a Shift drag): the list selects their rows.
  void selectSystems(std::vector<std::size_t> systems);
  // Gives the keyboard to the filter field.
  void focus();

 private:
  void applyFilter();
  // The rows changed: the list, the count and the "systems: " line follow, and the systems
  // selected before stay selected where they are still shown.
  void rowsChanged();
  void showColumns();
  void readSelection();
  void selectRows(const std::vector<std::size_t>& systems);
  // Writes the systems selected to standard error: "systems: selected Beta", "systems: selected
  // 2: Beta, Delta", "systems: selected none".
  void saySelection() const;

  corv::SystemsList list_;
  Listeners listeners_;
  std::vector<corv::SystemColumn> columns_;  // the list's columns, by their place
  std::vector<std::size_t> selected_;        // the systems selected, as last read or set
  bool settingSelection_ = false;            // the panel itself changes the selection
  bool readPending_ = false;
  wxTextCtrl* filter_ = nullptr;
  wxChoice* match_ = nullptr;
  wxCheckBox* habitable_ = nullptr;
  wxCheckBox* linked_ = nullptr;
  wxCheckBox* noted_ = nullptr;
  wxStaticText* count_ = nullptr;
  SystemsListView* view_ = nullptr;
};
