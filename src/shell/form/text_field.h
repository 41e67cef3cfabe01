// What the window does with its text fields: read them as UTF-8, and mark one whose text it cannot
// take, a pale red under the default dark text (so that the text stays readable) with the reason
// in the field's tool tip.
#pragma once

#include <string>

class wxTextCtrl;

// The field's text as UTF-8.
std::string textOf(const wxTextCtrl* field);

// Marks `field` with `problem`, or takes the mark away when `problem` is empty.
void markField(wxTextCtrl* field, const std::string& problem);
