// How the window marks a field whose text it cannot take: a pale red under the default dark text,
// so that the text stays readable, and the reason in the field's tool tip.
#pragma once

#include <string>

class wxTextCtrl;

// Marks `field` with `problem`, or takes the mark away when `problem` is empty.
void markField(wxTextCtrl* field, const std::string& problem);
