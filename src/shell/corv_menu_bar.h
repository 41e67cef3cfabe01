// The main window's menu bar: File (Open Sector... Ctrl+O, Export... Ctrl+E, Quit Ctrl+Q) and
// Help (About), and Ctrl+W, which closes the window as Quit does.
//
// The menus know no form and no run: each command the window carries out is a callback of
// CorvMenuCommands, and a new File command is one row of the file menu's table plus its callback.
#pragma once

#include <functional>

class wxFrame;

struct CorvMenuCommands {
  std::function<void()> openSector;  // fill "Input Data Filename" through a file dialog
  std::function<void()> exportMap;   // export the last run's sector or map to a chosen file
};

// Gives `frame` the menu bar and binds each command to its callback; Quit, Ctrl+W and About are
// handled here.
void installMenuBar(wxFrame& frame, const CorvMenuCommands& commands);

// Enables or disables the commands that would start or change a run or read its files (Open
// Sector..., Export...), for the time a run lasts; Quit, Ctrl+W and About stay.
void enableRunCommands(wxFrame& frame, bool enabled);
