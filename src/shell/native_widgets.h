// What the toolkit's own widgets are asked and told where wxWidgets has no call for it.
//
// On GTK they reach the widgets through the GTK and GObject functions the toolkit has already
// loaded, looked up by name at run time, since the program is built without GTK's headers. Where
// a function cannot be found, or with another toolkit, each call leaves the widget as it is.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shell/wheel_target.h"

class wxFileDialog;
class wxListBox;
class wxWindow;

// Gives `scrolled` scroll bars that are always drawn where it can scroll, rather than the
// toolkit's overlay bars that show only while the pointer moves over it: a column cut on its
// right must show that it scrolls.
void showScrollBarsAlways(wxWindow& scrolled);

// How far `control` has scrolled along one axis, when it can scroll (a list, a note field, a
// scrolled panel); nothing for a control that cannot.
std::optional<corv::ScrollExtent> scrollExtent(wxWindow& control, bool vertical);

// Turns off the list's type-ahead search box, which would take Ctrl+F and the typed letters from
// the window's own find field.
void disableTypeAhead(wxListBox& list);

// A save dialog's file-type choice, followed while `dialog` is shown: whenever the user picks
// another type, the name in the dialog becomes `rename(name, index of the type picked)`.
class FileTypeFollower {
 public:
  using RenameFn = std::function<std::string(const std::string& name, int filterIndex)>;

  // Call before ShowModal; the follower must outlive it.
  FileTypeFollower(wxFileDialog& dialog, RenameFn rename);
  ~FileTypeFollower();

  FileTypeFollower(const FileTypeFollower&) = delete;
  FileTypeFollower& operator=(const FileTypeFollower&) = delete;

  // For the toolkit's callback.
  void filterChanged(void* chooser);

 private:
  RenameFn rename_;
  void* chooser_ = nullptr;
  unsigned long handler_ = 0;
};
