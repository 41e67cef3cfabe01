// The field that finds a system of the map by its name, exactly or by its beginning: Enter in it
// hands the text to `onFind`. Enter here never starts a run.
#pragma once

#include <wx/textctrl.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "shell/view/find_rename.h"

class FindField : public wxTextCtrl {
 public:
  using FindFn = std::function<void(const std::string& name)>;

  FindField(wxWindow* parent, FindFn onFind);

  // Gives the field the focus with its text selected, for Ctrl+F.
  void focus();

  // The field's text found `system` (none: it found nothing).
  void found(std::optional<std::size_t> system);

  // System `system` was renamed from `oldName` to `newName`: the field follows it when it names
  // it (findTextAfterRename).
  void followRename(std::size_t system, const std::string& oldName, const std::string& newName);

 private:
  FindFn onFind_;
  corv::FoundByName found_;
};
