// The field that finds a system of the map by its name, exactly or by its beginning: Enter in it
// hands the text to `onFind`. Enter here never starts a run.
#pragma once

#include <wx/textctrl.h>

#include <functional>
#include <string>

class FindField : public wxTextCtrl {
 public:
  using FindFn = std::function<void(const std::string& name)>;

  FindField(wxWindow* parent, FindFn onFind);

  // Gives the field the focus with its text selected, for Ctrl+F.
  void focus();

 private:
  FindFn onFind_;
};
