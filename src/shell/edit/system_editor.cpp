#include "shell/edit/system_editor.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/terminal_text.h"
#include "shell/form/text_field.h"
#include "shell/scroll_into_view.h"

namespace {

constexpr int kNoteLines = 4;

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

SystemEditor::SystemEditor(wxWindow* parent, corv::SystemEdits& edits, EditedFn onEdited,
                           std::function<void()> onFactionSet)
    : wxPanel(parent),
      edits_(edits),
      onEdited_(std::move(onEdited)),
      onFactionSet_(std::move(onFactionSet)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  name_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_PROCESS_ENTER);
  name_->SetToolTip("Enter renames the system (F2 comes here)");
  nameRow->Add(name_, 1, wxEXPAND);
  sizer->Add(nameRow, 0, wxEXPAND | wxBOTTOM, 3);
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
  faction_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    if (!edits_.editable() || locked_) return;
    const corv::SystemEdits::Outcome outcome = edits_.chooseFaction(faction_->GetSelection());
    if (outcome.changed && onFactionSet_) onFactionSet_();
  });
  SetSizer(sizer);

  // Enter here renames and never reaches the window, where it would start a run.
  name_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { commitName(); });
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    markField(name_, edits_.editable() ? edits_.nameProblem(textOf(name_)) : std::string());
  });
  name_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    // While a run lasts, Escape cancels it (the window's keys).
    if (event.GetKeyCode() != WXK_ESCAPE || event.GetModifiers() != wxMOD_NONE || locked_) {
      event.Skip();
      return;
    }
    name_->ChangeValue(wxString::FromUTF8(edits_.name()));
    markField(name_, {});
  });
  // The fields lie below the details, where a small window has scrolled them out of sight.
  keepFocusInSight(*this);
  showSelected();
}

wxTextCtrl* SystemEditor::addNoteField(wxSizer* sizer, const char* label, corv::NoteKind kind) {
  sizer->Add(new wxStaticText(this, wxID_ANY, label), 0, wxTOP, 3);
  auto* field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE);
  field->SetMinSize(wxSize(1, kNoteLines * field->GetCharHeight() + 8));
  sizer->Add(field, 0, wxEXPAND);
  field->Bind(wxEVT_TEXT, [this, field, kind](wxCommandEvent&) { noteTyped(field, kind); });
  field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    edits_.noteLeft();
    event.Skip();
  });
  return field;
}

void SystemEditor::showSelected() {
  // ChangeValue: showing a text is no edit.
  name_->ChangeValue(wxString::FromUTF8(edits_.name()));
  gmNotes_->ChangeValue(wxString::FromUTF8(edits_.note(corv::NoteKind::kGameMaster)));
  playerNotes_->ChangeValue(wxString::FromUTF8(edits_.note(corv::NoteKind::kPlayers)));
  for (wxTextCtrl* field : {name_, gmNotes_, playerNotes_})
    markField(field, {});
  showFactionChoice();
  enableFields();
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

void SystemEditor::enableFields() {
  const bool on = edits_.editable() && !locked_;
  for (wxTextCtrl* field : {name_, gmNotes_, playerNotes_})
    field->SetEditable(on);
  faction_->Enable(on);
}

void SystemEditor::showFactionChoice() {
  wxArrayString choices;
  for (const std::string& choice : edits_.factionChoices())
    choices.Add(wxString::FromUTF8(choice));
  if (choices != faction_->GetStrings()) faction_->Set(choices);
  faction_->SetSelection(edits_.factionChoice());
}

void SystemEditor::commitName() {
  if (!edits_.editable() || locked_) return;
  const std::optional<std::size_t> system = edits_.selected();
  const corv::SystemEdits::Outcome outcome = edits_.commitName(textOf(name_));
  markField(name_, outcome.problem);
  if (outcome.changed && onEdited_) onEdited_(*system, true);
}

void SystemEditor::noteTyped(wxTextCtrl* field, corv::NoteKind kind) {
  if (!edits_.editable() || locked_) return;
  const corv::SystemEdits::Outcome outcome = edits_.setNote(kind, textOf(field));
  markField(field, outcome.problem);
  if (outcome.changed && onEdited_) onEdited_(*edits_.selected(), false);
}
