/*
 * Turns a context-menu event on the map view into one of the caller's commands: it finds the
 * system under the click, selects it, shows the menu and runs the function that matches the
 * choice.
 */
#include "shell/route/route_menu.h"

#include <wx/menu.h>

#include <exception>
#include <iostream>
#include <memory>

#include "common/terminal_text.h"
#include "shell/view/corv_map_panel.h"

void bindRouteMenu(CorvMapPanel& view, RouteMenuCommands commands) {
  auto shared = std::make_shared<RouteMenuCommands>(std::move(commands));
  view.Bind(wxEVT_CONTEXT_MENU, [&view, shared](wxContextMenuEvent& event) {
    try {
      // A menu opened from the keyboard has no mouse position and carries wxDefaultPosition, so
      // the middle of the view is used; other positions are in screen coordinates.
      const wxPoint at = event.GetPosition() == wxDefaultPosition
                             ? wxPoint(view.GetSize().x / 2, view.GetSize().y / 2)
                             : view.ScreenToClient(event.GetPosition());
      const std::optional<std::size_t> system =
          view.sceneView().systemAt({static_cast<double>(at.x), static_cast<double>(at.y)});
      const bool canClear = shared->canClear && shared->canClear();
      if (!system && !canClear) return;
      if (system) view.select(system);
      wxMenu menu;
      if (system) {
        menu.Append(1, "Route from here");
        menu.Append(2, "Route to here");
      }
      menu.Append(3, "Clear route")->Enable(canClear);
      // This waits until the menu closes. Dismissing it gives an id that matches none of the
      // three, so nothing runs. Items 1 and 2 exist only when `system` has a value, which makes
      // `*system` valid below.
      const int chosen = view.GetPopupMenuSelectionFromUser(menu, at);
      if (chosen == 1 && shared->routeFrom) shared->routeFrom(*system);
      if (chosen == 2 && shared->routeTo) shared->routeTo(*system);
      if (chosen == 3 && shared->clear) shared->clear();
    } catch (const std::exception& e) {
      std::cerr << "error: " << corv::terminalSafe(e.what()) << std::endl;
    }
  });
}
