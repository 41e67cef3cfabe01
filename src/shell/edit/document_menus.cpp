/*
 * Adds the document commands to a menu bar that already exists, and later updates their labels and
 * enabled state by id. installDocumentMenus must run first, on a bar whose first menu is File,
 * because the other functions look up the ids it adds. A chosen row reaches its callback through
 * the frame's menu event.
 */
#include "shell/edit/document_menus.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include "shell/edit/edit_labels.h"

namespace {

// Beyond the View menu's own ids.
enum : int {
  kIdSave = wxID_HIGHEST + 200,
  kIdNew,
  kIdSaveAs,
  kIdUndo,
  kIdRedo,
};

// The lambda holds its own copy of `run`, so the DocumentCommands passed in may be gone when the
// menu is used. An empty callback makes the command do nothing.
void bindCommand(wxFrame& frame, int id, const std::function<void()>& run) {
  frame.Bind(
      wxEVT_MENU,
      [run](wxCommandEvent&) {
        if (run) run();
      },
      id);
}

}  // namespace

void installDocumentMenus(wxFrame& frame, const DocumentCommands& commands) {
  wxMenuBar* bar = frame.GetMenuBar();
  wxMenu* file = bar->GetMenu(0);
  file->Insert(0, kIdNew, "&New\tCtrl+N",
               "Start a new sector: no document, and an empty \"Input Data Filename\"");
  // New has pushed Open from row 0 to row 1, so Save and Save As take rows 2 and 3.
  file->Insert(2, kIdSave, "&Save\tCtrl+S", "Save the sector as a JSON document with its map");
  file->Insert(3, kIdSaveAs, "Save &As...\tCtrl+Shift+S",
               "Save the sector under a new document name");
  file->SetHelpString(wxID_OPEN, "Open a sector document or data file and show it");
  auto* edit = new wxMenu;
  edit->Append(kIdUndo, corv::undoMenuLabel({}), "Take back the last edit");
  edit->Append(kIdRedo, corv::redoMenuLabel({}), "Do the edit taken back again");
  bar->Insert(1, edit, "&Edit");
  bindCommand(frame, kIdNew, commands.newSector);
  bindCommand(frame, kIdSave, commands.save);
  bindCommand(frame, kIdSaveAs, commands.saveAs);
  bindCommand(frame, kIdUndo, commands.undo);
  bindCommand(frame, kIdRedo, commands.redo);
  showEditCommands(frame, {}, {}, false);
}

void showEditCommands(wxFrame& frame, const std::string& undoLabel, const std::string& redoLabel,
                      bool enabled) {
  wxMenuBar* bar = frame.GetMenuBar();
  bar->SetLabel(kIdUndo, wxString::FromUTF8(corv::undoMenuLabel(undoLabel)));
  bar->SetLabel(kIdRedo, wxString::FromUTF8(corv::redoMenuLabel(redoLabel)));
  // An empty label means there is no such edit, so the row stays disabled whatever `enabled` says.
  bar->Enable(kIdUndo, enabled && !undoLabel.empty());
  bar->Enable(kIdRedo, enabled && !redoLabel.empty());
}

void enableSaveCommands(wxFrame& frame, bool enabled) {
  frame.GetMenuBar()->Enable(kIdSave, enabled);
  frame.GetMenuBar()->Enable(kIdSaveAs, enabled);
}

void enableNewCommand(wxFrame& frame, bool enabled) {
  frame.GetMenuBar()->Enable(kIdNew, enabled);
}
