// The names offered below a route field as it is typed.
//
// A list of the names that begin with the field's text (`names` gives them) appears below the
// field while there are any and the text is not itself one of them. It takes neither the mouse
// nor the keyboard: the focus stays in the field, Tab or a click elsewhere moves on as if the
// list were not there (and closes it), and Escape closes it alone. Down and Up pick a name in
// it; Enter on a picked name puts it into the field (a second Enter then commits it), Enter
// without one closes the list and is the field's own; a click on a name puts it into the field.
#pragma once

#include <functional>
#include <string>
#include <vector>

class wxKeyEvent;
class wxListBox;
class wxPopupWindow;
class wxTextCtrl;

class NameCompletion {
 public:
  using NamesFn = std::function<std::vector<std::string>(const std::string& prefix)>;

  // Follows `field`, which must outlive this.
  NameCompletion(wxTextCtrl* field, NamesFn names);
  ~NameCompletion();
  NameCompletion(const NameCompletion&) = delete;
  NameCompletion& operator=(const NameCompletion&) = delete;

  bool shown() const;
  void hide();

 private:
  void offer();
  void onKey(wxKeyEvent& event);
  void take(int row);

  wxTextCtrl* field_;
  NamesFn names_;
  wxPopupWindow* popup_ = nullptr;
  wxListBox* list_ = nullptr;
};
