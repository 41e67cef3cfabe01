// The main window's factions: the Factions page, the territories the map view shows, and the
// systems a Shift drag selects.
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <functional>
#include <memory>
#include <utility>

#include "shell/corv_frame.h"
#include "shell/edit/system_editor.h"
#include "shell/factions/factions_panel.h"
#include "shell/run/run_report.h"
#include "shell/side_pages.h"
#include "shell/systems/systems_panel.h"
#include "shell/view/corv_map_panel.h"

// Builds the Factions page and keeps the map's territories in step with the document. An edit made
// in the panel comes back through factionsEdited, which refreshes what shows the factions and asks
// areasWorker for new areas; the answer is posted with CallAfter, so that it reaches the map panel
// from the event loop. This has to run before the other methods here, since it creates the panel
// and the worker they use.
void CorvFrame::buildFactionsPage() {
  wxScrolledWindow* page = pages->newPage();
  factionsPanel = new FactionsPanel(
      page, factionEdits,
      {.onEdited = [this] { factionsEdited(); },
       .status = [this](const std::string& text, bool isError) { showStatus(text, isError); }});
  page->GetSizer()->Add(factionsPanel, 1, wxALL | wxEXPAND, 5);
  pages->addSidePage("Factions", kFactionsPage, page, [this] { factionsPanel->focus(); });
  areasWorker = std::make_unique<corv::AreasWorker>(
      [this](std::function<void()> fn) { CallAfter(std::move(fn)); },
      [this](std::shared_ptr<const corv::FactionAreas> areas, const std::string& error) {
        mapPanel->setFactions(std::move(areas));
        if (!error.empty()) showStatus("The territories cannot be shown: " + error, true);
      });
  mapPanel->setBoxListener(
      [this](std::vector<std::size_t> systems) { boxSelected(std::move(systems)); });
}

void CorvFrame::factionsEdited() {
  factionsPanel->refresh();
  editor->showSelected();
  systemsPanel->factionsEdited();
  showFactions();
  showDocumentState();
}

// With `anew` the territories on the map go at once; without it, as after an edit of the factions,
// they stay until the worker's answer replaces them.
void CorvFrame::showFactions(bool anew) {
  if (anew || !document) mapPanel->setFactions(nullptr);
  if (!document) {
    areasWorker->forget();
    return;
  }
  // The territories take the systems' places alone: the sector last laid out has them.
  areasWorker->request(laidOut ? laidOut : document->baseSector(), document->factions());
}

void CorvFrame::boxSelected(std::vector<std::size_t> systems) {
  showStatus(corv::selectionLabel(systems.size()) +
                 (systems.empty() ? "" : ": Factions > Assign selected systems makes them members"),
             false);
  systemsPanel->selectSystems(systems);
  // Last, because the vector is moved away here: the count and the list's selection above still
  // need it.
  factionsPanel->setSelection(std::move(systems));
}
