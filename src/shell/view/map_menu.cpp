/*
 * Handles the context menu event from start to end: it finds the system or the cell under the
 * click, offers the items that fit, waits for the choice and calls the matching command. Commands
 * that are not set are passed over, and an unset canClear or canEdit counts as no.
 */
#include "shell/view/map_menu.h"

#include <wx/menu.h>

#include <exception>
#include <iostream>
#include <memory>

#include "common/terminal_text.h"
#include "map/factions/faction_at.h"
#include "shell/view/corv_map_panel.h"

namespace {

enum Item { kRouteFrom = 1, kRouteTo, kLinkTo, kDelete, kAddHere, kClear };

}  // namespace

void bindMapMenu(CorvMapPanel& view, MapMenuCommands commands) {
  // The handler owns the commands through this pointer, so they live as long as the binding does.
  auto shared = std::make_shared<MapMenuCommands>(std::move(commands));
  view.Bind(wxEVT_CONTEXT_MENU, [&view, shared](wxContextMenuEvent& event) {
    try {
      // A menu asked for from the keyboard has no position and opens at the view's centre;
      // otherwise the position is in screen coordinates.
      const wxPoint at = event.GetPosition() == wxDefaultPosition
                             ? wxPoint(view.GetSize().x / 2, view.GetSize().y / 2)
                             : view.ScreenToClient(event.GetPosition());
      const corv::Point viewPoint{static_cast<double>(at.x), static_cast<double>(at.y)};
      const std::optional<std::size_t> system = view.sceneView().systemAt(viewPoint);
      std::optional<corv::CellPos> cell;
      if (!system && !view.sceneView().empty()) {
        // The cell is looked up in layout units, so the click is first taken back through the
        // view's transform.
        cell = corv::cellAtLayout(view.sceneView().state().transform.toLayout(viewPoint));
      }
      const bool canClear = shared->canClear && shared->canClear();
      const bool canEdit = shared->canEdit && shared->canEdit();
      if (!system && !cell && !canClear) return;
      // Selecting before the menu opens shows which system its items are about.
      if (system) view.select(system);
      wxMenu menu;
      if (system) {
        menu.Append(kRouteFrom, "Route from here");
        menu.Append(kRouteTo, "Route to here");
        menu.AppendSeparator();
        menu.Append(kLinkTo, "&Link to...")->Enable(canEdit);
        menu.Append(kDelete, "&Delete system\tDel")->Enable(canEdit);
      } else if (cell) {
        menu.Append(kAddHere, "&Add system here")->Enable(canEdit);
      }
      menu.AppendSeparator();
      menu.Append(kClear, "Clear route")->Enable(canClear);
      // What the menu offers, for tests that read standard error.
      std::cerr << "menu: " << (system ? "system" : cell ? "cell" : "route") << std::endl;
      // This call blocks until the menu closes; dismissing it gives wxID_NONE, which ends in the
      // default case. The system and cell items are appended only when their value is present, so
      // the dereferences below hold.
      switch (view.GetPopupMenuSelectionFromUser(menu, at)) {
        case kRouteFrom:
          if (shared->routeFrom) shared->routeFrom(*system);
          break;
        case kRouteTo:
          if (shared->routeTo) shared->routeTo(*system);
          break;
        case kLinkTo:
          if (shared->linkTo) shared->linkTo(*system);
          break;
        case kDelete:
          if (shared->deleteSystem) shared->deleteSystem(*system);
          break;
        case kAddHere:
          if (shared->addHere) shared->addHere(cell->x, cell->y);
          break;
        case kClear:
          if (shared->clear) shared->clear();
          break;
        default:
          break;
      }
    } catch (const std::exception& e) {
      std::cerr << "error: " << corv::terminalSafe(e.what()) << std::endl;
    }
  });
}
