/*
 * Reads a text field as UTF-8 and sets or clears its error colours and tool tip.
 */
#include "shell/form/text_field.h"

#include <wx/textctrl.h>

std::string textOf(const wxTextCtrl* field) {
  return field->GetValue().utf8_string();
}

void markField(wxTextCtrl* field, const std::string& problem) {
  static const wxColour marked(255, 200, 200);
  if (problem.empty()) {
    // A null colour gives the field back the toolkit's own default instead of a fixed one.
    field->SetBackgroundColour(wxNullColour);
    field->SetForegroundColour(wxNullColour);
    field->UnsetToolTip();
  } else {
    field->SetBackgroundColour(marked);
    field->SetForegroundColour(*wxBLACK);
    field->SetToolTip(wxString::FromUTF8(problem));
  }
  field->Refresh();
}
