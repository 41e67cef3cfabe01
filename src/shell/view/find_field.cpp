#include "shell/view/find_field.h"

#include <exception>
#include <iostream>

#include "common/terminal_text.h"

FindField::FindField(wxWindow* parent, FindFn onFind)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_PROCESS_ENTER),
      onFind_(std::move(onFind)) {
  SetHint("Find system (Ctrl+F)");
  // Handled here and not skipped: the window's own Enter handler, which starts a run, must not
  // hear it.
  Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
    try {
      if (onFind_) onFind_(std::string(GetValue().utf8_str()));
    } catch (const std::exception& e) {
      std::cerr << "error: " << corv::terminalSafe(e.what()) << std::endl;
    }
  });
}

void FindField::focus() {
  SetFocus();
  SelectAll();
}
