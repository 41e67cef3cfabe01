// The map view's context menu. A right click on a system selects it and offers "Route from
// here" and "Route to here", then "Link to..." and "Delete system"; a right click beside the
// systems offers "Add system here", for the cell under it. "Clear route" is offered wherever the
// click is, while there is a route to clear. The edits are offered while `canEdit` says so (a
// sector is open and no run lasts), and shown disabled otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class CorvMapPanel;

struct MapMenuCommands {
  std::function<void(std::size_t system)> routeFrom;
  std::function<void(std::size_t system)> routeTo;
  std::function<void()> clear;
  std::function<bool()> canClear;
  std::function<void(std::size_t system)> linkTo;
  std::function<void(std::size_t system)> deleteSystem;
  std::function<void(std::int64_t x, std::int64_t y)> addHere;
  std::function<bool()> canEdit;
};

// Binds the right button of `view`, which must outlive the commands' use.
void bindMapMenu(CorvMapPanel& view, MapMenuCommands commands);
