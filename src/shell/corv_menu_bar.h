// The main window's menu bar: File (Open Sector... Ctrl+O, Export... Ctrl+E, Quit Ctrl+Q), View
// (Find System... Ctrl+F, Systems Ctrl+L, Zoom In Ctrl++, Zoom Out Ctrl+-, Fit to View, and check
// items that show or hide the map view's grid, jump lines, distances, names, z labels and factions'
// territories, all shown at first) and Help (About), and Ctrl+W, which closes the window as Quit
// does.
//
// The menus know no form and no run: each command the window carries out is a callback of
// CorvMenuCommands, and a new File command is one row of the file menu's table plus its callback.
#pragma once

#include <functional>

class wxFrame;

// The map view's layers that the View menu switches.
enum class ViewLayer { kGrid, kJumps, kDistances, kNames, kZLabels, kFactions };

struct CorvMenuCommands {
  std::function<void()> openSector;  // choose a sector file and load it as a run
  std::function<void()> exportMap;   // export the last run's sector or map to a chosen file
  std::function<void()> find;        // focus the find field
  std::function<void()> systems;     // show the systems list
  std::function<void()> zoomIn;
  std::function<void()> zoomOut;
  std::function<void()> fit;
  std::function<void(ViewLayer layer, bool shown)> showLayer;
};

// Gives `frame` the menu bar and binds each command to its callback; Quit, Ctrl+W and About are
// handled here.
void installMenuBar(wxFrame& frame, const CorvMenuCommands& commands);

// Enables or disables the commands that would start or change a run or read its files (Open
// Sector..., Export...), for the time a run lasts; Quit, Ctrl+W and About stay.
void enableRunCommands(wxFrame& frame, bool enabled);
