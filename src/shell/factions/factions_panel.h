// The Factions panel: the sector's factions in a list (a colour swatch, the name, the number of
// member systems), and for the faction chosen there its name (Enter renames it), colour, reach
// and hidden flag; "Add", "Delete" and "Assign selected systems" (the systems a Shift drag
// selected on the map) below. The editing is FactionEdits' (faction_edits.h); the panel only
// shows it. `onEdited` hears every change the panel made to the document; `status` gets what it
// has to say (a refusal, in red).
//
// Controls are named for tests: "factionList", "factionName", "factionColour", "factionReach",
// "factionHidden", "addFaction", "deleteFaction", "assignFaction".
#pragma once

#include <wx/panel.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "shell/factions/faction_edits.h"

class wxButton;
class wxCheckBox;
class wxColourPickerCtrl;
class wxImageList;
class wxListView;
class wxSpinCtrl;
class wxTextCtrl;

class FactionsPanel : public wxPanel {
 public:
  struct Listeners {
    std::function<void()> onEdited;
    std::function<void(const std::string& text, bool isError)> status;
  };

  FactionsPanel(wxWindow* parent, corv::FactionEdits& edits, Listeners listeners);

  // Shows the document's factions now, keeping the faction chosen when it is still there.
  void refresh();
  // The systems "Assign selected systems" assigns, and whether any are selected.
  void setSelection(std::vector<std::size_t> systems);
  // While a run or a save lasts, nothing can be edited.
  void lock(bool locked);
  // Gives the keyboard to the list of factions.
  void focus();

 private:
  corv::FactionId chosen() const;
  void choose(corv::FactionId id);
  void showChosen();
  void enableControls();
  void done(const corv::FactionEdits::Outcome& outcome);

  corv::FactionEdits& edits_;
  Listeners listeners_;
  std::vector<std::size_t> selection_;
  bool locked_ = false;
  wxListView* list_ = nullptr;
  wxImageList* swatches_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxColourPickerCtrl* colour_ = nullptr;
  wxSpinCtrl* reach_ = nullptr;
  wxCheckBox* hidden_ = nullptr;
  wxButton* add_ = nullptr;
  wxButton* delete_ = nullptr;
  wxButton* assign_ = nullptr;
};
