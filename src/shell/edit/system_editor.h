// The editing part of the details pane: the selected system's name in a field ("systemName"),
// its position in three narrow fields below ("Position:", x, y and z; named "systemX", "systemY",
// "systemZ"), its stars in one ("Stars:", the spectral types separated by spaces; named
// "systemStars"), its two notes, "Game master notes" and "Player notes", in plain multi-line
// fields below, and its faction in a choice below them ("None" and the sector's factions; named
// "systemFaction").
//
// Enter in the name field renames the system (F2 in the window focuses the field with its text
// selected); Escape there puts the current name back. A name that would be refused marks the
// field while it is typed, red with the reason in its tool tip, and Enter then changes nothing.
// The position and the stars work the same way: Enter in any of the three position fields moves
// the system where the three say, Enter in the stars field gives it those stars, Escape puts the
// values back, a text that would be refused marks its field. A position field is marked for its
// own text, the other two read as they were, so that the mark is on the text to correct.
// Notes are applied as they are typed; a note over the size limit is marked the same way and not
// applied. Leaving a note field ends its undo step. `onEdited` hears every change the name and
// note fields made to the document, with the system touched and whether its name changed;
// `onFactionSet` hears a faction chosen; `onStructureEdited` hears the system moved or given
// other stars, after the step (the map must be drawn anew).
//
// Whenever it shows a system it writes its notes to standard error as two "details: " lines,
// "details: Game master notes: " and "details: Player notes: " with the text made safe for a
// terminal (a line break as \x0a), so that they can be read without a screen.
#pragma once

#include <wx/panel.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "shell/edit/system_edits.h"

class wxChoice;
class wxFlexGridSizer;
class wxTextCtrl;

class SystemEditor : public wxPanel {
 public:
  using EditedFn = std::function<void(std::size_t system, bool renamed)>;
  using StructureEditedFn = std::function<void(std::size_t system)>;

  SystemEditor(wxWindow* parent, corv::SystemEdits& edits, EditedFn onEdited,
               std::function<void()> onFactionSet, StructureEditedFn onStructureEdited = {});

  // Shows `edits`' selected system now (or empty, disabled fields without one), its fields
  // unmarked, with the sector's factions now in the choice.
  void showSelected();
  // Gives the name field the focus with its text selected, when a system is shown.
  void focusName();
  // While a run or a save lasts, nothing can be edited.
  void lock(bool locked);

 private:
  wxTextCtrl* addNoteField(wxSizer* sizer, const char* label, corv::NoteKind kind);
  wxTextCtrl* addLineField(const char* name, const char* tip);
  void addPositionRow(wxFlexGridSizer* rows);
  void addStarsRow(wxFlexGridSizer* rows);
  // Escape in `field` calls `putBack` (outside a run, when the window's Escape cancels it).
  void onEscape(wxTextCtrl* field, std::function<void()> putBack);
  void commitName();
  void markPosition();
  void commitPosition();
  void commitStars();
  void showPosition();
  void noteTyped(wxTextCtrl* field, corv::NoteKind kind);
  void enableFields();
  void showFactionChoice();

  corv::SystemEdits& edits_;
  EditedFn onEdited_;
  std::function<void()> onFactionSet_;
  StructureEditedFn onStructureEdited_;
  wxChoice* faction_ = nullptr;
  bool locked_ = false;
  wxTextCtrl* name_ = nullptr;
  std::array<wxTextCtrl*, 3> position_{};
  wxTextCtrl* stars_ = nullptr;
  wxTextCtrl* gmNotes_ = nullptr;
  wxTextCtrl* playerNotes_ = nullptr;
};
