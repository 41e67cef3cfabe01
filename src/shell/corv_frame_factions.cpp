// The main window's factions: the Factions panel at the column's end, the territories the map
// view shows, and the systems a Shift drag selects.
#include <wx/sizer.h>

#include <exception>
#include <memory>
#include <utility>

#include "factions/faction_areas.h"
#include "shell/corv_frame.h"
#include "shell/edit/system_editor.h"
#include "shell/factions/factions_panel.h"
#include "shell/run/run_report.h"
#include "shell/view/corv_map_panel.h"

void CorvFrame::buildFactions(wxWindow* parent, wxBoxSizer* inputSizer) {
  factionsPanel = new FactionsPanel(
      parent, factionEdits,
      {.onEdited = [this] { factionsEdited(); },
       .status = [this](const std::string& text, bool isError) { showStatus(text, isError); }});
  inputSizer->Add(factionsPanel, 0, wxALL | wxEXPAND, 5);
  mapPanel->setBoxListener(
      [this](std::vector<std::size_t> systems) { boxSelected(std::move(systems)); });
}

void CorvFrame::factionsEdited() {
  factionsPanel->refresh();
  editor->showSelected();
  showFactions();
  showDocumentState();
}

void CorvFrame::showFactions() {
  if (!document || document->factions().empty()) {
    mapPanel->setFactions(nullptr);
    return;
  }
  // The systems' places are the base's: edits rename, note and assign, but never move.
  const corv::KeptSector& base = *document->baseSector();
  try {
    mapPanel->setFactions(std::make_shared<const corv::FactionAreas>(corv::factionAreas(
        base.systems, document->factions(), base.params.maxX, base.params.maxY)));
  } catch (const std::exception& e) {
    mapPanel->setFactions(nullptr);
    showStatus("The territories cannot be shown: " + corv::describeFailure(e), true);
  }
}

void CorvFrame::boxSelected(std::vector<std::size_t> systems) {
  showStatus(corv::selectionLabel(systems.size()) +
                 (systems.empty() ? "" : ": Factions > Assign selected systems makes them members"),
             false);
  factionsPanel->setSelection(std::move(systems));
}
