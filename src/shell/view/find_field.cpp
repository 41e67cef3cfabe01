/*
 * A text field that hands its content to onFind_ on Enter and remembers in found_ which system
 * that text led to. The owner reports the result through found, and followRename later uses the
 * pair to keep the text in step with a renamed system.
 */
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

void FindField::found(std::optional<std::size_t> system) {
  found_ = {system, std::string(GetValue().utf8_str())};
}

void FindField::followRename(std::size_t system, const std::string& oldName,
                             const std::string& newName) {
  const std::string text(GetValue().utf8_str());
  const std::string shown = corv::findTextAfterRename(text, found_, system, oldName, newName);
  if (shown == text) return;
  // ChangeValue, unlike SetValue, sends no text event, so the update does not look like typing.
  ChangeValue(wxString::FromUTF8(shown));
  // The remembered text must match the field again, or the next rename would compare against the
  // old name.
  if (found_.system == system) found_.text = shown;
}
