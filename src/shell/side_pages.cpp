/*
 * Runs a notebook whose pages can also be reached by number. addSidePage() records each page's
 * number, pointer and focus callback in entries_; a key press is looked up there, and the pointer
 * then leads to the notebook's own index. A change of selection comes back as an event to the
 * handler bound in the constructor, which logs the label.
 */
#include "shell/side_pages.h"

#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <iostream>

#include "shell/native_widgets.h"
#include "shell/wheel_scrolling.h"

SidePages::SidePages(wxWindow* parent) : wxNotebook(parent, wxID_ANY) {
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
    event.Skip();
    // Book events travel up from child windows, so a notebook inside a page would be heard here
    // too.
    if (event.GetEventObject() != this || event.GetSelection() == wxNOT_FOUND) return;
    std::cerr << "page: " << GetPageText(event.GetSelection()).utf8_string() << std::endl;
  });
}

wxScrolledWindow* SidePages::newPage() {
  auto* page = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL);
  page->SetScrollRate(10, 10);
  showScrollBarsAlways(*page);
  page->SetSizer(new wxBoxSizer(wxVERTICAL));
  return page;
}

void SidePages::addSidePage(const wxString& label, int shortcut, wxScrolledWindow* page,
                            std::function<void()> focus) {
  // The wheel is bound to the controls there are now, so the page's controls come first.
  scrollColumnByWheel(*page);
  // Laid out at its whole size from the first, before a resize tells it: a page not yet shown
  // would otherwise squeeze its controls into the little it is given.
  page->FitInside();
  AddPage(page, label);
  entries_.push_back({shortcut, page, std::move(focus)});
}

const SidePages::Entry* SidePages::find(int shortcut) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [shortcut](const Entry& e) { return e.shortcut == shortcut; });
  // Points into entries_, so a later addSidePage() may leave it dangling.
  return found == entries_.end() ? nullptr : &*found;
}

void SidePages::revealPage(int shortcut) {
  const Entry* entry = find(shortcut);
  if (entry == nullptr) return;
  const int index = FindPage(entry->page);
  if (index != wxNOT_FOUND && index != GetSelection()) SetSelection(index);
}

void SidePages::showPage(int shortcut) {
  revealPage(shortcut);
  const Entry* entry = find(shortcut);
  if (entry != nullptr && entry->focus) entry->focus();
}

bool SidePages::shown(int shortcut) const {
  const Entry* entry = find(shortcut);
  return entry != nullptr && GetSelection() != wxNOT_FOUND &&
         GetPage(GetSelection()) == entry->page;
}

void SidePages::cycle(bool forward) {
  const int count = int(GetPageCount());
  if (count == 0) return;
  // Read before SetSelection, which may itself move the keyboard focus.
  const bool onTabs = FindFocus() == this;
  // Going back adds count - 1 so that the sum stays non-negative: from page 0 of 3, (0 + 2) % 3
  // gives 2. With no selection, counting starts from page 0.
  const int index = (std::max(0, GetSelection()) + (forward ? 1 : count - 1)) % count;
  SetSelection(index);
  if (onTabs) return;
  const auto entry = std::find_if(entries_.begin(), entries_.end(), [this, index](const Entry& e) {
    return e.page == GetPage(index);
  });
  if (entry != entries_.end() && entry->focus) entry->focus();
}

bool SidePages::handleKey(const wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  // A digit without a page falls through to false, leaving the key to others.
  if (modifiers == wxMOD_CONTROL && key >= '1' && key <= '9' && find(key - '0') != nullptr) {
    showPage(key - '0');
    return true;
  }
  if (key == WXK_TAB &&
      (modifiers == wxMOD_CONTROL || modifiers == (wxMOD_CONTROL | wxMOD_SHIFT))) {
    cycle(modifiers == wxMOD_CONTROL);
    return true;
  }
  return false;
}

wxSize SidePages::wholeSize() const {
  wxSize largest;
  // Width and height grow separately: pages of 300x500 and 400x200 give 400x500, which holds
  // either.
  for (const Entry& entry : entries_)
    largest.IncTo(entry.page->GetSizer()->GetMinSize());
  const wxSize bars(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this),
                    wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
  return CalcSizeFromPage(largest + bars);
}
