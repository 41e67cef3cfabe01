/*
 * Builds the fields for one selected system and carries what the user does in them to the shared
 * SystemEdits object, which judges and applies each edit. Typing in the name, position and stars
 * fields only checks and marks the text, and Enter commits it; notes and the faction are applied
 * at once. Each commit returns an outcome whose problem marks the field and whose changed flag
 * decides whether the owner's callback runs. Fields are filled with ChangeValue, which sends no
 * text event, so showing a system never loops back into an edit.
 */
#include "shell/edit/system_editor.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "common/terminal_text.h"
#include "shell/form/text_field.h"
#include "shell/scroll_into_view.h"

namespace {

constexpr int kNoteLines = 4;

// Writes the shown system's faction and notes to standard error. A negative faction choice turns
// into a huge index in the cast, fails the bound check and prints as empty text.
void writeNotes(const corv::SystemEdits& edits) {
  const std::vector<std::string> factions = edits.factionChoices();
  const auto chosen = static_cast<std::size_t>(edits.factionChoice());
  std::cerr << "details: Faction: "
            << corv::terminalSafe(chosen < factions.size() ? factions[chosen] : "") << '\n';
  std::cerr << "details: " << corv::kGameMasterNotesLabel << ": "
            << corv::terminalSafe(edits.note(corv::NoteKind::kGameMaster)) << '\n'
            << "details: " << corv::kPlayerNotesLabel << ": "
            << corv::terminalSafe(edits.note(corv::NoteKind::kPlayers)) << std::endl;
}

}  // namespace

// `edits` is held by reference and must outlive the panel. It is also read here already, because
// the constructor ends by showing the selected system, which touches every field and so has to
// come after all of them are made.
SystemEditor::SystemEditor(wxWindow* parent, corv::SystemEdits& edits, EditedFn onEdited,
                           std::function<void()> onFactionSet, StructureEditedFn onStructureEdited)
    : wxPanel(parent),
      edits_(edits),
      onEdited_(std::move(onEdited)),
      onFactionSet_(std::move(onFactionSet)),
      onStructureEdited_(std::move(onStructureEdited)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // The one-line fields share a column of labels.
  auto* rows = new wxFlexGridSizer(2, 3, 5);
  rows->AddGrowableCol(1);
  rows->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL);
  name_ = addLineField("systemName", "Enter renames the system (F2 comes here)");
  rows->Add(name_, 1, wxEXPAND);
  addPositionRow(rows);
  addStarsRow(rows);
  sizer->Add(rows, 0, wxEXPAND | wxBOTTOM, 3);
  gmNotes_ = addNoteField(sizer, corv::kGameMasterNotesLabel, corv::NoteKind::kGameMaster);
  playerNotes_ = addNoteField(sizer, corv::kPlayerNotesLabel, corv::NoteKind::kPlayers);
  // Below the notes, which Tab reaches from the name field first.
  auto* factionRow = new wxBoxSizer(wxHORIZONTAL);
  factionRow->Add(new wxStaticText(this, wxID_ANY, "Faction:"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  faction_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                          wxDefaultValidator, "systemFaction");
  faction_->SetToolTip("The faction the system belongs to");
  factionRow->Add(faction_, 1, wxEXPAND);
  sizer->Add(factionRow, 0, wxEXPAND | wxTOP, 3);
  // Fires only for the user's own choice: SetSelection in showFactionChoice sends no event. A new
  // faction is reported through its own callback, not through onEdited_.
  faction_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    if (!edits_.editable() || locked_) return;
    const corv::SystemEdits::Outcome outcome = edits_.chooseFaction(faction_->GetSelection());
    if (outcome.changed && onFactionSet_) onFactionSet_();
  });
  SetSizer(sizer);

  // Enter here renames and never reaches the window, where it would start a run.
  name_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { commitName(); });
  // Checks the text on each change without touching the document. With no editable system the mark
  // is cleared instead.
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    markField(name_, edits_.editable() ? edits_.nameProblem(textOf(name_)) : std::string());
  });
  // ChangeValue triggers no check of the restored text, so the mark has to be cleared by hand.
  onEscape(name_, [this] {
    name_->ChangeValue(wxString::FromUTF8(edits_.name()));
    markField(name_, {});
  });
  // The fields lie below the details, where a small window has scrolled them out of sight.
  keepFocusInSight(*this);
  showSelected();
}

wxTextCtrl* SystemEditor::addLineField(const char* name, const char* tip) {
  // Enter is taken here, and never reaches the window, where it would start a run.
  auto* field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER, wxDefaultValidator, name);
  field->SetToolTip(tip);
  return field;
}

void SystemEditor::addPositionRow(wxFlexGridSizer* rows) {
  static constexpr const char* kNames[] = {"systemX", "systemY", "systemZ"};
  static constexpr const char* kTips[] = {"x: Enter moves the system", "y: Enter moves the system",
                                          "z: Enter moves the system"};
  rows->Add(new wxStaticText(this, wxID_ANY, "Position:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* fields = new wxBoxSizer(wxHORIZONTAL);
  for (std::size_t axis = 0; axis < position_.size(); ++axis) {
    wxTextCtrl* field = addLineField(kNames[axis], kTips[axis]);
    // Narrow: wide enough for most coordinates, and never what widens the page.
    field->SetMinSize(wxSize(field->GetTextExtent("-0000000").GetWidth(), -1));
    fields->Add(field, 1, axis == 0 ? 0 : wxLEFT, 3);
    // Enter in one field commits all three, so x and y can both be typed before a single move.
    field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { commitPosition(); });
    field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { markPosition(); });
    onEscape(field, [this] { showPosition(); });
    position_[axis] = field;
  }
  rows->Add(fields, 1, wxEXPAND);
}

void SystemEditor::addStarsRow(wxFlexGridSizer* rows) {
  rows->Add(new wxStaticText(this, wxID_ANY, "Stars:"), 0, wxALIGN_CENTER_VERTICAL);
  stars_ = addLineField("systemStars", "The spectral types, separated by spaces: Enter sets them");
  rows->Add(stars_, 1, wxEXPAND);
  stars_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { commitStars(); });
  stars_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    markField(stars_, edits_.editable() ? edits_.starsProblem(textOf(stars_)) : std::string());
  });
  onEscape(stars_, [this] {
    stars_->ChangeValue(wxString::FromUTF8(edits_.stars()));
    markField(stars_, {});
  });
}

void SystemEditor::onEscape(wxTextCtrl* field, std::function<void()> putBack) {
  // The lambda owns `putBack`, since it outlives this call. Escape with a modifier, any other key,
  // and every key while locked are skipped so that they travel on; a plain Escape is not skipped,
  // and so goes no further than the field.
  field->Bind(wxEVT_CHAR_HOOK, [this, putBack = std::move(putBack)](wxKeyEvent& event) {
    // While a run lasts, Escape cancels it (the window's keys).
    if (event.GetKeyCode() != WXK_ESCAPE || event.GetModifiers() != wxMOD_NONE || locked_) {
      event.Skip();
      return;
    }
    putBack();
  });
}

wxTextCtrl* SystemEditor::addNoteField(wxSizer* sizer, const char* label, corv::NoteKind kind) {
  sizer->Add(new wxStaticText(this, wxID_ANY, label), 0, wxTOP, 3);
  auto* field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE);
  // The width of 1 keeps a note from widening the pane, as the sizer stretches the field to the
  // width there is. With a character height of 16 the height is 4 * 16 + 8 = 72.
  field->SetMinSize(wxSize(1, kNoteLines * field->GetCharHeight() + 8));
  sizer->Add(field, 0, wxEXPAND);
  field->Bind(wxEVT_TEXT, [this, field, kind](wxCommandEvent&) { noteTyped(field, kind); });
  // Tells the edits that typing in this note has ended. The event must be skipped, because the
  // native text control needs to see the loss of focus too.
  field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    edits_.noteLeft();
    event.Skip();
  });
  return field;
}

void SystemEditor::showSelected() {
  // ChangeValue: showing a text is no edit.
  name_->ChangeValue(wxString::FromUTF8(edits_.name()));
  showPosition();
  stars_->ChangeValue(wxString::FromUTF8(edits_.stars()));
  markField(stars_, {});
  gmNotes_->ChangeValue(wxString::FromUTF8(edits_.note(corv::NoteKind::kGameMaster)));
  playerNotes_->ChangeValue(wxString::FromUTF8(edits_.note(corv::NoteKind::kPlayers)));
  // The position and stars marks were cleared along with their texts above; these three remain.
  for (wxTextCtrl* field : {name_, gmNotes_, playerNotes_})
    markField(field, {});
  showFactionChoice();
  enableFields();
  // Runs on each call, but lock() goes to enableFields() directly, so starting or ending a run
  // does not write the notes again.
  if (edits_.editable()) writeNotes(edits_);
}

void SystemEditor::focusName() {
  if (!edits_.editable() || locked_) return;
  name_->SetFocus();
  name_->SelectAll();
}

void SystemEditor::lock(bool locked) {
  locked_ = locked;
  enableFields();
}

// Editing needs both an editable system and no lock, so unlocking without a system leaves the
// fields closed. The text fields turn read-only rather than disabled, so their text can still be
// selected and copied; a choice has no such state and is disabled.
void SystemEditor::enableFields() {
  const bool on = edits_.editable() && !locked_;
  for (wxTextCtrl* field :
       {name_, position_[0], position_[1], position_[2], stars_, gmNotes_, playerNotes_})
    field->SetEditable(on);
  faction_->Enable(on);
}

void SystemEditor::showFactionChoice() {
  wxArrayString choices;
  for (const std::string& choice : edits_.factionChoices())
    choices.Add(wxString::FromUTF8(choice));
  // Set replaces the whole list and loses the selection, so it runs only when the factions differ.
  // The selection is set every time, since another system may belong to another faction.
  if (choices != faction_->GetStrings()) faction_->Set(choices);
  faction_->SetSelection(edits_.factionChoice());
}

// Renames the system to the field's text. A refused name stays in the field with its mark, ready
// to be corrected; an empty problem clears the mark.
void SystemEditor::commitName() {
  if (!edits_.editable() || locked_) return;
  // Taken before the commit, so the callback names the system the edit was made to. It is
  // dereferenced without a check, which relies on editable() being true only with a system
  // selected.
  const std::optional<std::size_t> system = edits_.selected();
  const corv::SystemEdits::Outcome outcome = edits_.commitName(textOf(name_));
  markField(name_, outcome.problem);
  if (outcome.changed && onEdited_) onEdited_(*system, true);
}

// Applies a note on every change of its text and reports each change with `renamed` false. The
// text is not written back into the field, so the caret stays where the user is typing.
void SystemEditor::noteTyped(wxTextCtrl* field, corv::NoteKind kind) {
  if (!edits_.editable() || locked_) return;
  const corv::SystemEdits::Outcome outcome = edits_.setNote(kind, textOf(field));
  markField(field, outcome.problem);
  if (outcome.changed && onEdited_) onEdited_(*edits_.selected(), false);
}

void SystemEditor::showPosition() {
  const std::array<std::string, 3> position = edits_.position();
  for (std::size_t axis = 0; axis < position_.size(); ++axis) {
    position_[axis]->ChangeValue(wxString::FromUTF8(position[axis]));
    markField(position_[axis], {});
  }
}

void SystemEditor::markPosition() {
  if (!edits_.editable()) return;
  const std::array<std::string, 3> shown = edits_.position();
  // Each text is tried with the document's values for the other two axes. With the system at 1, 2,
  // 3 and "abc" and "5" typed for x and y, x is tried as "abc", 2, 3 and y as 1, 5, 3, so the bad
  // x does not mark y.
  for (std::size_t axis = 0; axis < position_.size(); ++axis) {
    std::array<std::string, 3> texts = shown;
    texts[axis] = textOf(position_[axis]);
    markField(position_[axis], edits_.positionProblem(texts[0], texts[1], texts[2]));
  }
}

void SystemEditor::commitPosition() {
  if (!edits_.editable() || locked_) return;
  const std::size_t system = *edits_.selected();
  const corv::SystemEdits::Outcome outcome =
      edits_.commitPosition(textOf(position_[0]), textOf(position_[1]), textOf(position_[2]));
  // A refused position leaves all three texts as typed. The marks are worked out again field by
  // field, rather than putting the one reason on all of them.
  if (!outcome.problem.empty()) {
    markPosition();
    return;
  }
  showPosition();  // as the document reads it: "1e3" shows as 1000
  if (outcome.changed && onStructureEdited_) onStructureEdited_(system);
}

// Works as commitPosition does, with a single field: the system is noted first, then the text is
// committed and the outcome shown.
void SystemEditor::commitStars() {
  if (!edits_.editable() || locked_) return;
  const std::size_t system = *edits_.selected();
  const corv::SystemEdits::Outcome outcome = edits_.commitStars(textOf(stars_));
  markField(stars_, outcome.problem);
  // Stops before the text is rewritten, so a refused list stays there to be corrected.
  if (!outcome.problem.empty()) return;
  // Shows the list as the document now holds it, even when the commit changed nothing, so the
  // user's own spacing does not linger.
  stars_->ChangeValue(wxString::FromUTF8(edits_.stars()));
  if (outcome.changed && onStructureEdited_) onStructureEdited_(system);
}
