// The menu commands of the edited sector, added to the menu bar that installMenuBar made: first in
// the File menu "New" (Ctrl+N: no document, an empty "Input Data Filename"); after Open, "Save"
// (Ctrl+S) and "Save As..." (Ctrl+Shift+S); an Edit menu after File with "Undo" (Ctrl+Z) and "Redo"
// (Ctrl+Y), each naming the edit it would take back or do again. Ctrl+Shift+Z, the other usual key
// for Redo, has no menu row: the window's keys handle it.
#pragma once

#include <functional>
#include <string>

class wxFrame;

struct DocumentCommands {
  std::function<void()> newSector;
  std::function<void()> save;
  std::function<void()> saveAs;
  std::function<void()> undo;
  std::function<void()> redo;
};

// Adds the commands to `frame`'s menu bar and binds them to their callbacks.
void installDocumentMenus(wxFrame& frame, const DocumentCommands& commands);

// Shows what Undo and Redo would do (the document's labels, empty for nothing) and enables each
// when it can be done and `enabled` (no run or save under way).
void showEditCommands(wxFrame& frame, const std::string& undoLabel, const std::string& redoLabel,
                      bool enabled);

// Enables or disables Save and Save As... (while a run or save lasts, or without a sector).
void enableSaveCommands(wxFrame& frame, bool enabled);

// Enables or disables New (while a run or save lasts).
void enableNewCommand(wxFrame& frame, bool enabled);
