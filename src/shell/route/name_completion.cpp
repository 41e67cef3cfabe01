/*
 * Each text change in the field runs offer, which asks names_ for matches and then fills and shows
 * the popup or hides it. While the popup is up, onKey uses some of the field's keys for the list
 * and skips the others on to the field. Both Enter and a click end in take, which copies a row
 * into the field and hides the list.
 */
#include "shell/route/name_completion.h"

#include <wx/listbox.h>
#include <wx/popupwin.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "shell/form/text_field.h"

namespace {

constexpr int kMostRowsShown = 8;

}  // namespace

NameCompletion::NameCompletion(wxTextCtrl* field, NamesFn names)
    : field_(field), names_(std::move(names)) {
  // A popup window is never given the focus, and takes no grab: the field keeps the keyboard.
  popup_ = new wxPopupWindow(field_->GetParent(), wxBORDER_SIMPLE);
  list_ = new wxListBox(popup_, wxID_ANY);
  // The event is not skipped, so the list does not handle the click itself; the row comes from the
  // pointer's position and the focus is put back in the field.
  list_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    take(list_->HitTest(event.GetPosition()));
    field_->SetFocus();
  });
  field_->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    offer();
  });
  field_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { onKey(event); });
  field_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    hide();
  });
}

NameCompletion::~NameCompletion() = default;  // the popup is the parent's child

bool NameCompletion::shown() const {
  return popup_->IsShown();
}

void NameCompletion::hide() {
  if (popup_->IsShown()) popup_->Hide();
}

void NameCompletion::offer() {
  const std::string typed = textOf(field_);
  const std::vector<std::string> names = typed.empty() ? std::vector<std::string>() : names_(typed);
  // A whole name needs no list: it would only cover the next field.
  if (names.empty() || std::find(names.begin(), names.end(), typed) != names.end() ||
      !field_->HasFocus()) {
    hide();
    return;
  }
  list_->Clear();
  for (const std::string& name : names)
    list_->Append(wxString::FromUTF8(name));
  // Eight rows at most set the height; further names are reached by scrolling. With 20 names and a
  // character height of 16 that is 8 * (16 + 8) + 4 = 196 pixels.
  const int rows = std::min(static_cast<int>(names.size()), kMostRowsShown);
  const wxSize size(field_->GetSize().x, rows * (list_->GetCharHeight() + 8) + 4);
  list_->SetSize(size);
  popup_->SetClientSize(size);
  popup_->Position(field_->GetScreenPosition(), wxSize(0, field_->GetSize().y));
  popup_->Show();
}

void NameCompletion::onKey(wxKeyEvent& event) {
  if (!shown() || event.GetModifiers() != wxMOD_NONE) {
    event.Skip();
    return;
  }
  const int row = list_->GetSelection();
  switch (event.GetKeyCode()) {
    case WXK_DOWN:
      // With no row selected `row` is -1, so the first Down selects row 0; on the last row the
      // selection stays.
      list_->SetSelection(std::min(row + 1, static_cast<int>(list_->GetCount()) - 1));
      return;
    case WXK_UP:
      if (row > 0) list_->SetSelection(row - 1);
      return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      if (row != wxNOT_FOUND) {
        take(row);
        return;
      }
      hide();
      event.Skip();
      return;
    default:
      // Both keys close the list and, like the other keys here, are still skipped, so Tab goes on
      // to move the focus.
      if (event.GetKeyCode() == WXK_ESCAPE || event.GetKeyCode() == WXK_TAB) hide();
      event.Skip();
  }
}

void NameCompletion::take(int row) {
  if (row == wxNOT_FOUND || row >= static_cast<int>(list_->GetCount())) return;
  // ChangeValue sends no wxEVT_TEXT, unlike SetValue, so taking a name does not run offer again.
  field_->ChangeValue(list_->GetString(static_cast<unsigned>(row)));
  field_->SetInsertionPointEnd();
  hide();
}
