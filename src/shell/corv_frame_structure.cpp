// The main window's edits of the sector's structure: "Link to..." and unlinking from the details
// and the map's context menu, adding a system where the map was right-clicked, deleting the
// systems selected (Delete, in the map view or the systems list), and the map laid out again
// after each of them, their undos and redos.
#include <wx/utils.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/corv_frame.h"
#include "shell/edit/system_editor.h"
#include "shell/factions/factions_panel.h"
#include "shell/route/route_end_buttons.h"
#include "shell/route/route_panel.h"
#include "shell/run/run_report.h"
#include "shell/sector/add_system_dialog.h"
#include "shell/sector/edited_scene.h"
#include "shell/systems/systems_panel.h"
#include "shell/view/corv_map_panel.h"
#include "shell/view/details_pane.h"
#include "shell/view/find_field.h"

bool CorvFrame::canEditStructure() const {
  return document != nullptr && !busy && !mapPanel->sceneView().empty();
}

void CorvFrame::startLink(std::size_t system) {
  if (!canEditStructure() || system >= document->size()) return;
  linkMode.start(system);
  mapPanel->SetCursor(wxCursor(wxCURSOR_CROSS));
  showStatus(corv::LinkMode::prompt(document->name(system)), false);
}

void CorvFrame::endLink() {
  linkMode.cancel();
  mapPanel->SetCursor(wxNullCursor);
}

bool CorvFrame::linkClicked(std::optional<std::size_t> system) {
  if (!linkMode.waiting()) return false;
  if (!canEditStructure()) {
    endLink();
    return false;
  }
  const std::size_t from = *linkMode.from();
  const corv::LinkMode::Outcome outcome = linkMode.clicked(*document, system);
  if (!outcome.linked) {
    showStatus(outcome.problem + " " + corv::LinkMode::prompt(document->name(from)), true);
    return true;
  }
  endLink();
  showStatus("Linked " + document->name(from) + " and " + document->name(*system), false);
  structureEdited(from);
  return true;
}

void CorvFrame::unlinkRoute(std::size_t system, std::size_t end) {
  if (!canEditStructure()) return;
  if (std::optional<std::string> problem = document->unlinkProblem(system, end)) {
    showStatus(*problem, true);
    return;
  }
  document->unlink(system, end);
  structureEdited(system);
}

void CorvFrame::deleteSystems(std::vector<std::size_t> systems) {
  if (!canEditStructure() || systems.empty()) return;
  endLink();
  const std::string what = systems.size() == 1 && systems.front() < document->size()
                               ? document->name(systems.front())
                               : std::to_string(systems.size()) + " systems";
  document->deleteSystems(systems);
  showStatus("Deleted " + what + " (Ctrl+Z brings it back)", false);
  structureEdited(std::nullopt);
}

void CorvFrame::structureEdited(std::optional<std::size_t> selected) {
  if (!document) return;
  std::shared_ptr<const corv::KeptSector> edited = document->editedSector();
  std::shared_ptr<const corv::ShownScene> shown;
  try {
    wxBusyCursor wait;
    shown = corv::editedScene(*edited);
  } catch (const std::exception& e) {
    // The document's checks keep out what the map cannot draw; should one slip through, the map
    // shown before stays, and says so.
    showStatus("The map could not be drawn again: " + corv::describeFailure(e), true);
    return;
  }
  laidOut = edited;
  endLink();
  findField->found(std::nullopt);
  // Indexes of the selection and the routes may name other systems now.
  factionsPanel->setSelection({});
  routePanel->setMap(edited, shown);
  // The list's rows name the systems as they were: it lets go of them before the selection
  // reaches it, and counts the routes on the scene shown.
  systemsPanel->show(nullptr, {});
  mapPanel->showEdited(shown, selected);
  listSystems();
  systemsPanel->selectSystem(mapPanel->selected());
  // A delete or its undo changes the factions' member counts.
  factionsPanel->refresh();
  showFactions();
  showDocumentState();
}

void CorvFrame::addSystemAt(std::int64_t x, std::int64_t y) {
  if (!canEditStructure()) return;
  endLink();
  const std::optional<corv::NewSystem> system = askNewSystem(this, *document, x, y);
  if (!system || !canEditStructure()) return;
  if (std::optional<std::string> problem = document->addProblem(*system)) {
    showStatus(*problem, true);
    return;
  }
  const std::size_t added = document->addSystem(*system);
  showStatus("Added " + document->name(added), false);
  structureEdited(added);
}
