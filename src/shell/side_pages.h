// The window's side beside the map view: one notebook of pages, each a task (the sector's form,
// the selected system, the route, ...), one shown at a time.
//
// Each page scrolls on its own, up and down and sideways, whenever the side is smaller than the
// page: the scroll bars are drawn always, the wheel anywhere over the page scrolls it
// (wheel_scrolling.h) and a control reached by Tab is scrolled into sight. So every control stays
// in reach at the window's smallest size, whichever page is shown.
//
// Ctrl+1, Ctrl+2, ... show the page added with that number, with the keyboard on the control its
// `focus` gives it; Ctrl+Tab and Ctrl+Shift+Tab show the next and the previous page, round, with
// the keyboard on the notebook's tabs when it was there, else as Ctrl+number. A page keeps what it
// shows, and where it is scrolled, while another is shown. Whenever another page is shown, its
// label is written to standard error as a "page: " line, so that it can be read without a screen.
//
// To add a page: build its controls in newPage()'s panel, inside its sizer, then addSidePage().
#pragma once

#include <wx/notebook.h>

#include <functional>
#include <vector>

class wxKeyEvent;
class wxScrolledWindow;

class SidePages : public wxNotebook {
 public:
  explicit SidePages(wxWindow* parent);

  // A new page, not shown yet, with a vertical box sizer (GetSizer()) to add its controls to.
  wxScrolledWindow* newPage();

  // Adds `page`, made by newPage() and with its controls built, after the pages added before,
  // with the tab `label`; Ctrl+`shortcut` (1 to 9, each used once) shows it and calls `focus`
  // to give the keyboard to its first control, or where the page wants it first.
  void addSidePage(const wxString& label, int shortcut, wxScrolledWindow* page,
                   std::function<void()> focus);

  // Shows the page of `shortcut` (when there is one) and calls its `focus`.
  void showPage(int shortcut);
  // Shows the page of `shortcut` and leaves the keyboard where it is.
  void revealPage(int shortcut);
  bool shown(int shortcut) const;

  // Handles Ctrl+1..Ctrl+9 and Ctrl+Tab, Ctrl+Shift+Tab, for a window's key hook; false for
  // every other key.
  bool handleKey(const wxKeyEvent& event);

  // The notebook's size with its largest page wholly in sight, scroll bars included.
  wxSize wholeSize() const;

 private:
  struct Entry {
    int shortcut;
    wxScrolledWindow* page;
    std::function<void()> focus;
  };
  const Entry* find(int shortcut) const;
  void cycle(bool forward);

  std::vector<Entry> entries_;
};
