// The main window's systems list: the Systems page (Ctrl+5, View > Systems, Ctrl+L), which
// follows the document, its edits and the map's selection, and selects on the map in turn.
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "shell/corv_frame.h"
#include "shell/factions/factions_panel.h"
#include "shell/side_pages.h"
#include "shell/systems/systems_panel.h"
#include "shell/view/corv_map_panel.h"
#include "shell/view/shown_scene.h"

void CorvFrame::buildSystemsPage() {
  wxScrolledWindow* page = pages->newPage();
  systemsPanel = new SystemsPanel(
      page,
      {.select =
           [this](std::size_t system) {
             mapPanel->selectAndCentre(system);
             factionsPanel->setSelection({system});
           },
       .selectMany = [this](std::vector<std::size_t> systems) { boxSelected(std::move(systems)); },
       .remove = [this](std::vector<std::size_t> systems) { deleteSystems(std::move(systems)); }});
  page->GetSizer()->Add(systemsPanel, 1, wxALL | wxEXPAND, 5);
  pages->addSidePage("Systems", kSystemsPage, page, [this] { systemsPanel->focus(); });
}

void CorvFrame::listSystems() {
  if (!document) {
    systemsPanel->show(nullptr, {});
    return;
  }
  // The map's scene knows the ends of every jump; the sector alone would look its names up.
  const std::shared_ptr<const corv::ShownScene>& shown = mapPanel->sceneView().scene();
  std::vector<std::uint32_t> routes;
  if (shown && shown->scene->size() == document->size()) {
    routes = corv::routeCounts(*shown->scene);
  } else {
    try {
      routes = corv::routeCounts(laidOut ? *laidOut : *document->baseSector());
    } catch (const std::exception&) {
      // A jump that names no system counts for none.
    }
  }
  const bool current = laidOut && laidOut->systems.size() == document->size();
  systemsPanel->show(document.get(), std::move(routes), current ? laidOut : nullptr);
}
