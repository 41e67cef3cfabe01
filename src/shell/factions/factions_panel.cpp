/*
 * Builds the Factions panel and ties its controls to FactionEdits. An event hands the chosen
 * faction's number and the control's value to edits_, and done then reports a refusal or, after a
 * change, rebuilds the list and calls onEdited. The list's selection is the only record of the
 * chosen faction: chosen reads it, showChosen fills the fields from it, and enableControls
 * combines it with the lock and the map selection. The list holds copies of the rows, so refresh
 * has to run after changes made outside the panel too.
 */
#include "shell/factions/factions_panel.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <iostream>
#include <utility>

#include "common/terminal_text.h"
#include "shell/form/text_field.h"

namespace {

constexpr int kSwatchWidth = 16;
constexpr int kSwatchHeight = 12;
// Sets the list's least height, not how many factions it can hold.
constexpr int kListRows = 6;

wxBitmap swatchOf(const std::string& colour) {
  wxBitmap swatch(kSwatchWidth, kSwatchHeight);
  wxMemoryDC dc(swatch);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  dc.SetBrush(wxBrush(wxColour(wxString::FromUTF8(colour))));
  dc.SetPen(*wxGREY_PEN);
  // Drawn one pixel in from each side, so a black rim stays around the grey outline.
  dc.DrawRectangle(1, 1, kSwatchWidth - 2, kSwatchHeight - 2);
  // The bitmap has to be released from the device context before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return swatch;
}

// Gives the "#rrggbb" form that recolour takes, in small letters.
std::string htmlColour(const wxColour& colour) {
  return colour.GetAsString(wxC2S_HTML_SYNTAX).Lower().utf8_string();
}

}  // namespace

FactionsPanel::FactionsPanel(wxWindow* parent, corv::FactionEdits& edits, Listeners listeners)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "factionsPanel"),
      edits_(edits),
      listeners_(std::move(listeners)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, "Factions"), 0, wxBOTTOM, 3);
  // Single selection is what lets chosen take the first selected row as the only one.
  list_ = new wxListView(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxLC_REPORT | wxLC_SINGLE_SEL, wxDefaultValidator, "factionList");
  list_->AppendColumn("Faction", wxLIST_FORMAT_LEFT, 180);
  list_->AppendColumn("Systems", wxLIST_FORMAT_RIGHT, 70);
  list_->SetMinSize(wxSize(-1, kListRows * (GetCharHeight() + 6)));
  swatches_ = new wxImageList(kSwatchWidth, kSwatchHeight, false);
  list_->SetImageList(swatches_, wxIMAGE_LIST_SMALL);
  sizer->Add(list_, 0, wxEXPAND | wxBOTTOM, 3);

  auto* grid = new wxFlexGridSizer(2, 3, 5);
  grid->AddGrowableCol(1);
  // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and the rename below
  // would never run.
  name_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_PROCESS_ENTER, wxDefaultValidator, "factionName");
  name_->SetToolTip("Enter renames the faction");
  colour_ = new wxColourPickerCtrl(this, wxID_ANY, *wxRED, wxDefaultPosition, wxDefaultSize,
                                   wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "factionColour");
  reach_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, 0, static_cast<int>(corv::kMaxReach),
                          static_cast<int>(corv::kDefaultReach), "factionReach");
  reach_->SetToolTip("How many cells the faction's territory reaches from each of its systems");
  hidden_ = new wxCheckBox(this, wxID_ANY, "Hidden from the players", wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, "factionHidden");
  const auto row = [&](const char* label, wxWindow* control) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
  };
  row("Name:", name_);
  row("Colour:", colour_);
  row("Reach:", reach_);
  // Fills the label cell, so that the check box lands in the column of the controls.
  grid->AddSpacer(0);
  grid->Add(hidden_);
  sizer->Add(grid, 0, wxEXPAND | wxBOTTOM, 3);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  add_ = new wxButton(this, wxID_ANY, "&Add", wxDefaultPosition, wxDefaultSize, 0,
                      wxDefaultValidator, "addFaction");
  delete_ = new wxButton(this, wxID_ANY, "De&lete", wxDefaultPosition, wxDefaultSize, 0,
                         wxDefaultValidator, "deleteFaction");
  delete_->SetToolTip("Delete the faction; its systems keep no faction");
  buttons->Add(add_, 0, wxRIGHT, 5);
  buttons->Add(delete_, 0);
  sizer->Add(buttons, 0, wxBOTTOM, 3);
  assign_ = new wxButton(this, wxID_ANY, "Assi&gn selected systems", wxDefaultPosition,
                         wxDefaultSize, 0, wxDefaultValidator, "assignFaction");
  assign_->SetToolTip("Make the systems selected with a Shift drag on the map members");
  sizer->Add(assign_, 0, wxEXPAND);
  SetSizer(sizer);

  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { showChosen(); });
  // A row can be deselected without another being selected; the fields must then be emptied.
  list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { showChosen(); });
  name_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
    const corv::FactionEdits::Outcome outcome = edits_.rename(chosen(), textOf(name_));
    done(outcome);
    // A refused name stays in the field, because done refreshes only after a change, and is marked
    // here with the reason.
    markField(name_, outcome.problem);
  });
  colour_->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& event) {
    done(edits_.recolour(chosen(), htmlColour(event.GetColour())));
  });
  reach_->Bind(wxEVT_SPINCTRL,
               [this](wxSpinEvent&) { done(edits_.setReach(chosen(), reach_->GetValue())); });
  hidden_->Bind(wxEVT_CHECKBOX,
                [this](wxCommandEvent&) { done(edits_.setHidden(chosen(), hidden_->GetValue())); });
  add_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    corv::FactionEdits::Outcome outcome;
    const std::optional<corv::FactionId> id = edits_.add(outcome);
    done(outcome);
    // Comes after done, whose refresh adds the new faction's row; before that there is nothing to
    // select.
    if (id) choose(*id);
  });
  delete_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { done(edits_.remove(chosen())); });
  assign_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    const corv::FactionEdits::Outcome outcome = edits_.assign(chosen(), selection_);
    done(outcome);
    if (outcome.problem.empty() && listeners_.status) {
      const std::string name = textOf(name_);
      listeners_.status(outcome.changed
                            ? corv::assignedLabel(selection_.size(), name)
                            : "The systems selected are members of " + name + " already",
                        false);
    }
  });
  refresh();
}

corv::FactionId FactionsPanel::chosen() const {
  // GetFirstSelected gives -1 when no row is selected. Rows follow the faction numbers from 1, so
  // row 0 is faction 1.
  const long row = list_->GetFirstSelected();
  return row < 0 ? corv::kNoFaction : static_cast<corv::FactionId>(row + 1);
}

void FactionsPanel::choose(corv::FactionId id) {
  // Measured against the list, not the document: a faction can be chosen only once refresh has
  // listed it.
  if (id == corv::kNoFaction || id > list_->GetItemCount()) return;
  list_->Select(id - 1);
  list_->Focus(id - 1);
  // Called directly, so that the fields are filled even if the row was selected already and Select
  // sends no event.
  showChosen();
}

void FactionsPanel::refresh() {
  // Read before DeleteAllItems, which takes the selection with it.
  const corv::FactionId was = chosen();
  const std::vector<corv::FactionRow> rows = edits_.rows();
  list_->DeleteAllItems();
  // Items refer to their swatches by index, so both lists are emptied and filled together.
  swatches_->RemoveAll();
  for (const corv::FactionRow& row : rows) {
    const int swatch = swatches_->Add(swatchOf(row.faction.colour));
    const long item =
        list_->InsertItem(list_->GetItemCount(), wxString::FromUTF8(row.faction.name), swatch);
    list_->SetItem(item, 1, wxString::Format("%zu", row.members));
  }
  // The choice is kept by number: with 3 chosen, the third row is selected again, and nothing is
  // if only two rows are left.
  if (was != corv::kNoFaction && was <= rows.size()) list_->Select(was - 1);
  showChosen();
  // What the list shows, readable without a screen.
  for (const corv::FactionRow& row : rows)
    std::cerr << "factions: " << corv::terminalSafe(corv::rowLabel(row)) << '\n';
  std::cerr << "factions: " << rows.size() << " in all" << std::endl;
}

void FactionsPanel::showChosen() {
  const corv::FactionId id = chosen();
  const std::vector<corv::FactionRow> rows = edits_.rows();
  // An event can arrive while the list and the document differ, so the number is checked against
  // the rows just read.
  if (id != corv::kNoFaction && id <= rows.size()) {
    const corv::Faction& faction = rows[id - 1].faction;
    // ChangeValue, unlike SetValue, sends no text event, so filling the field does not look like
    // typing.
    name_->ChangeValue(wxString::FromUTF8(faction.name));
    colour_->SetColour(wxColour(wxString::FromUTF8(faction.colour)));
    reach_->SetValue(static_cast<int>(faction.reach));
    hidden_->SetValue(faction.hidden);
  } else {
    name_->ChangeValue(wxEmptyString);
    // Colour and reach keep the values shown last; enableControls disables both while no row is
    // chosen.
    hidden_->SetValue(false);
  }
  // A mark left from a refused name does not apply to the name just filled in.
  markField(name_, {});
  enableControls();
}

void FactionsPanel::setSelection(std::vector<std::size_t> systems) {
  selection_ = std::move(systems);
  enableControls();
}

void FactionsPanel::lock(bool locked) {
  locked_ = locked;
  enableControls();
}

void FactionsPanel::enableControls() {
  const bool editable = edits_.attached() && !locked_;
  const bool one = editable && chosen() != corv::kNoFaction;
  add_->Enable(editable);
  for (wxWindow* control : std::initializer_list<wxWindow*>{colour_, reach_, hidden_, delete_})
    control->Enable(one);
  // Made read-only instead of disabled, so that the name can still be selected and copied while
  // the panel is locked.
  name_->SetEditable(one);
  assign_->Enable(one && !selection_.empty());
}

void FactionsPanel::done(const corv::FactionEdits::Outcome& outcome) {
  if (!outcome.problem.empty()) {
    // The flag is true for a refusal; the report after an assignment passes false.
    if (listeners_.status) listeners_.status(outcome.problem, true);
    return;
  }
  if (!outcome.changed) return;
  // Runs before onEdited, so that the listener finds the panel already showing the new state.
  refresh();
  if (listeners_.onEdited) listeners_.onEdited();
}

void FactionsPanel::focus() {
  list_->SetFocus();
}
