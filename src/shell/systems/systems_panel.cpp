/*
 * Connects the filter controls and a virtual list control to a SystemsList, and keeps the
 * selection as system indices rather than rows. Changes to the filter, the sort or the document go
 * to list_ first and then through rowsChanged(), which brings the columns, row count, selection,
 * sort arrow and count text into line. Selections made by the user come back through
 * readSelection(), which calls the listeners; those set by selectSystems() do not call them.
 * settingSelection_ tells the panel's own changes from the user's.
 */
#include "shell/systems/systems_panel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "common/terminal_text.h"

// The virtual list: it asks the panel's SystemsList for the text of the rows it draws.
class SystemsListView : public wxListCtrl {
 public:
  // Both are held by reference, so the view sees the panel's later changes to them without being
  // told.
  SystemsListView(wxWindow* parent, const corv::SystemsList& list,
                  const std::vector<corv::SystemColumn>& columns)
      : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES),
        list_(list),
        columns_(columns) {}

 private:
  wxString OnGetItemText(long item, long column) const override {
    // The panel changes list_ before it sets the control's new row count, so a row past the end
    // can be asked for in between; it gets empty text.
    if (item < 0 || std::size_t(item) >= list_.rowCount() || column < 0 ||
        std::size_t(column) >= columns_.size()) {
      return {};
    }
    return wxString::FromUTF8(list_.text(std::size_t(item), columns_[std::size_t(column)]));
  }

  const corv::SystemsList& list_;
  const std::vector<corv::SystemColumn>& columns_;
};

namespace {

// The names of the first rows the "systems: " line gives.
constexpr std::size_t kNamesSaid = 8;

// The columns' widths, in characters of the list's font.
int columnChars(corv::SystemColumn column) {
  // These are bare text widths; showColumns() adds 2 characters to each, so Name is 14 characters
  // wide.
  switch (column) {
    case corv::SystemColumn::kName:
    case corv::SystemColumn::kFaction:
      return 12;
    case corv::SystemColumn::kStars:
      return 8;
    case corv::SystemColumn::kHabitable:
    case corv::SystemColumn::kRoutes:
      return 9;
    default:
      return 3;
  }
}

}  // namespace

SystemsPanel::SystemsPanel(wxWindow* parent, Listeners listeners)
    : wxPanel(parent), listeners_(std::move(listeners)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* findRow = new wxBoxSizer(wxHORIZONTAL);
  filter_ = new wxTextCtrl(this, wxID_ANY);
  filter_->SetName("systemsFilter");
  filter_->SetHint("Filter by name");
  filter_->SetToolTip("Shows the systems whose names contain this, or begin with it");
  findRow->Add(filter_, 1, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
  match_ = new wxChoice(this, wxID_ANY);
  match_->SetName("systemsMatch");
  match_->Append("contains");
  match_->Append("begins with");
  match_->SetSelection(0);
  findRow->Add(match_, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(findRow, 0, wxEXPAND | wxBOTTOM, 5);

  auto* boxes = new wxBoxSizer(wxHORIZONTAL);
  const auto box = [this, boxes](const char* label, const char* name) {
    auto* check = new wxCheckBox(this, wxID_ANY, label);
    check->SetName(name);
    check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { applyFilter(); });
    boxes->Add(check, 0, wxRIGHT, 10);
    return check;
  };
  habitable_ = box("Ha&bitable", "systemsHabitable");
  linked_ = box("Lin&ked", "systemsLinked");
  noted_ = box("&With notes", "systemsNoted");
  sizer->Add(boxes, 0, wxBOTTOM, 5);
  count_ = new wxStaticText(this, wxID_ANY, "No sector yet");
  count_->SetName("systemsCount");
  sizer->Add(count_, 0, wxBOTTOM, 5);

  view_ = new SystemsListView(this, list_, columns_);
  view_->SetName("systemsList");
  view_->SetMinSize(wxSize(280, 16 * view_->GetCharHeight()));
  sizer->Add(view_, 1, wxEXPAND);
  SetSizer(sizer);
  // columns_ is still empty here, so this call creates the columns. There is no document yet,
  // hence no Faction column.
  showColumns();

  filter_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { applyFilter(); });
  match_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { applyFilter(); });
  view_->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) {
    const int column = event.GetColumn();
    // A click on the header beside the columns gives -1, which sorts nothing.
    if (column < 0 || std::size_t(column) >= columns_.size()) return;
    list_.sortBy(columns_[std::size_t(column)]);
    rowsChanged();
  });
  // A virtual list does not tell each row of a range selected at once: whatever changed, the
  // selection is read whole once the toolkit is done with the click or key.
  const auto changed = [this](wxListEvent& event) {
    event.Skip();
    // Events raised by the panel's own changes are ignored, and while a read is queued further
    // events add no other: selecting 50 rows one by one within a single action leads to one read.
    if (settingSelection_ || readPending_) return;
    readPending_ = true;
    CallAfter([this] { readSelection(); });
  };
  view_->Bind(wxEVT_LIST_ITEM_SELECTED, changed);
  view_->Bind(wxEVT_LIST_ITEM_DESELECTED, changed);
  view_->Bind(wxEVT_LIST_ITEM_FOCUSED, changed);
  view_->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
    const int key = event.GetKeyCode();
    if (key != WXK_DELETE && key != WXK_NUMPAD_DELETE) return event.Skip();
    // A read queued by an earlier click may not have run yet, so the selection is read now and
    // `remove` gets the rows selected at this moment.
    readSelection();
    if (!selected_.empty() && listeners_.remove) listeners_.remove(selected_);
  });
}

void SystemsPanel::show(const corv::SectorDocument* document, std::vector<std::uint32_t> routes,
                        std::shared_ptr<const corv::KeptSector> sector) {
  list_.show(document, std::move(routes), std::move(sector));
  // The indices belong to the document shown before. They must go before rowsChanged(), which
  // would select the same numbers in the new one.
  selected_.clear();
  rowsChanged();
}

void SystemsPanel::systemEdited(std::size_t system) {
  list_.systemEdited(system);
  rowsChanged();
}

void SystemsPanel::factionsEdited() {
  list_.factionsEdited();
  rowsChanged();
}

void SystemsPanel::focus() {
  filter_->SetFocus();
  filter_->SelectAll();
}

void SystemsPanel::applyFilter() {
  // Every control is read afresh, whichever of them changed. Choice 1 is "begins with", by the
  // order in which the constructor appends the two.
  list_.setFilter({.text = filter_->GetValue().utf8_string(),
                   .prefix = match_->GetSelection() == 1,
                   .habitable = habitable_->GetValue(),
                   .linked = linked_->GetValue(),
                   .noted = noted_->GetValue()});
  rowsChanged();
}

void SystemsPanel::showColumns() {
  std::vector<corv::SystemColumn> wanted;
  // The cast relies on the enumerators running from 0 without gaps up to kSystemColumnCount - 1.
  for (std::size_t c = 0; c < corv::kSystemColumnCount; ++c) {
    const auto column = static_cast<corv::SystemColumn>(c);
    if (column != corv::SystemColumn::kFaction || list_.hasFactions()) wanted.push_back(column);
  }
  // Called on every change of the rows, so the columns are rebuilt just when the set differs, in
  // practice when Faction comes or goes.
  if (wanted == columns_ && view_->GetColumnCount() == int(columns_.size())) return;
  // Set before the control is refilled, because the control's column i must be columns_[i] for the
  // cell texts and for clicks on titles.
  columns_ = std::move(wanted);
  // Removes the rows along with the columns; rowsChanged() sets the row count again afterwards.
  view_->ClearAll();
  const int charWidth = view_->GetCharWidth();
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const corv::SystemColumn column = columns_[i];
    const bool number = column == corv::SystemColumn::kX || column == corv::SystemColumn::kY ||
                        column == corv::SystemColumn::kZ || column == corv::SystemColumn::kRoutes;
    view_->AppendColumn(corv::columnTitle(column),
                        number ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                        (columnChars(column) + 2) * charWidth);
  }
}

void SystemsPanel::rowsChanged() {
  showColumns();
  settingSelection_ = true;
  // Changing the count can make the control raise selection events, which must not be taken for
  // the user's choice.
  view_->SetItemCount(long(list_.rowCount()));
  settingSelection_ = false;
  // The control remembers rows, but a sort or filter puts other systems in them, so the selection
  // is set anew from the system indices.
  selectRows(selected_);
  const corv::SortOrder& order = list_.sortOrder();
  const auto sorted =
      std::find(columns_.begin(), columns_.end(), order.column.value_or(corv::SystemColumn::kName));
  // The fallback to Name above merely gives the search a value; without a sort column no arrow is
  // shown. Nor is there one when the list is sorted by Faction while that column is absent.
  if (order.column && sorted != columns_.end()) {
    view_->ShowSortIndicator(int(sorted - columns_.begin()), !order.descending);
  } else {
    view_->RemoveSortIndicator();
  }
  // The cell texts may differ although the row count is the same, so the rows are redrawn in any
  // case.
  view_->Refresh();

  std::string said =
      std::to_string(list_.rowCount()) + " of " + std::to_string(list_.systemCount());
  // The label takes `said` while it holds just the counts, such as "2 of 5"; the order and the
  // names are added afterwards for the standard error line.
  count_->SetLabelText(list_.hasDocument() ? said + " systems" : std::string("No sector yet"));
  if (order.column) {
    said.append(" by ").append(corv::columnTitle(*order.column));
    said.append(order.descending ? " down" : " up");
  }
  for (std::size_t row = 0; row < std::min(list_.rowCount(), kNamesSaid); ++row)
    said.append(row == 0 ? ": " : ", ").append(list_.text(row, corv::SystemColumn::kName));
  std::cerr << "systems: " << corv::terminalSafe(said) << std::endl;
}

void SystemsPanel::selectRows(const std::vector<std::size_t>& systems) {
  settingSelection_ = true;
  // Row -1 stands for all rows, so this deselects everything before the wanted rows are marked.
  view_->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
  std::vector<bool> wanted;
  // A table by system index makes the test for each row a single lookup. For systems 3 and 1 out
  // of 5, entries 1 and 3 are true; if the rows show systems 3, 0, 1, then rows 0 and 2 are
  // selected and row 0 gets the focus.
  if (!systems.empty()) wanted.assign(list_.systemCount(), false);
  for (std::size_t system : systems)
    if (system < wanted.size()) wanted[system] = true;
  long first = -1;
  // With nothing to select the rows are not walked, and `wanted`, which is empty then, is not
  // read.
  for (std::size_t row = 0; !systems.empty() && row < list_.rowCount(); ++row) {
    if (!wanted[list_.systemAt(row)]) continue;
    view_->SetItemState(long(row), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    if (first < 0) first = long(row);
  }
  // The topmost selected row is focused and scrolled to. When the filter hides all the systems,
  // the list stays where it is.
  if (first >= 0) {
    view_->SetItemState(first, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    view_->EnsureVisible(first);
  }
  settingSelection_ = false;
}

void SystemsPanel::selectSystem(std::optional<std::size_t> system) {
  selectSystems(system ? std::vector<std::size_t>{*system} : std::vector<std::size_t>{});
}

void SystemsPanel::selectSystems(std::vector<std::size_t> systems) {
  // nameOf() and the row lookup need indices below systemCount(), so others are dropped first.
  std::erase_if(systems, [this](std::size_t s) { return s >= list_.systemCount(); });
  // readSelection() stores the selection before it calls a listener, so a listener that passes the
  // same systems back ends here. The comparison depends on the order of the indices.
  if (systems == selected_) return;
  selected_ = std::move(systems);
  selectRows(selected_);
  saySelection();
}

void SystemsPanel::saySelection() const {
  std::string said = selected_.empty() ? std::string("none") : std::string();
  if (selected_.size() > 1) said = std::to_string(selected_.size()) + ": ";
  // At most eight names are written, while the number in front counts all: ten systems give "10: "
  // and eight names.
  for (std::size_t i = 0; i < std::min(selected_.size(), kNamesSaid); ++i)
    said.append(i == 0 ? "" : ", ").append(list_.nameOf(selected_[i]));
  std::cerr << "systems: selected " << corv::terminalSafe(said) << std::endl;
}

void SystemsPanel::readSelection() {
  readPending_ = false;
  std::vector<std::size_t> systems;
  // The search starts after the row given, so -1 begins at the top; a negative result ends it. The
  // systems therefore come in row order, and those the filter hides are missing from them.
  for (long row = view_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
       row = view_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    if (std::size_t(row) < list_.rowCount()) systems.push_back(list_.systemAt(std::size_t(row)));
  }
  if (systems == selected_) return;
  selected_ = systems;
  saySelection();
  // An emptied selection is written to standard error but reported to neither listener.
  if (systems.size() == 1 && listeners_.select) listeners_.select(systems.front());
  if (systems.size() > 1 && listeners_.selectMany) listeners_.selectMany(std::move(systems));
}
