// The map view's context menu for routes: a right click on a system selects it and offers
// "Route from here" and "Route to here"; "Clear route" is offered wherever the click is, while
// there is a route to clear.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

class CorvMapPanel;

struct RouteMenuCommands {
  std::function<void(std::size_t system)> routeFrom;
  std::function<void(std::size_t system)> routeTo;
  std::function<void()> clear;
  std::function<bool()> canClear;
};

// Binds the right button of `view`, which must outlive the commands' use.
void bindRouteMenu(CorvMapPanel& view, RouteMenuCommands commands);
