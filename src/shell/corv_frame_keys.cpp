// The main window's keys: Enter in the form starts a run, and the shortcuts that hold wherever
// the keyboard focus is (Escape, F2, Ctrl+F, the pages' Ctrl+number and Ctrl+Tab, zoom, redo),
// taken before any control sees them.
#include "shell/corv_frame.h"
#include "shell/edit/system_editor.h"
#include "shell/form/corv_form.h"
#include "shell/route/route_panel.h"
#include "shell/run/run_progress_panel.h"
#include "shell/side_pages.h"
#include "shell/view/corv_map_panel.h"

void CorvFrame::onEnter(wxCommandEvent& event) {
  // Enter starts a run from the form's own fields alone; the find field handles its own.
  if (form->isField(event.GetEventObject())) generateMap(event);
}

void CorvFrame::onKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  const bool ctrl = modifiers == wxMOD_CONTROL || modifiers == (wxMOD_CONTROL | wxMOD_SHIFT);
  if (key == WXK_ESCAPE && modifiers == wxMOD_NONE && runs.running()) {
    progress->cancelRun();
  } else if (key == WXK_ESCAPE && modifiers == wxMOD_NONE && linkMode.waiting()) {
    endLink();
    showStatus("No route was linked", false);
  } else if (key == WXK_ESCAPE && modifiers == wxMOD_NONE && routePanel->completing()) {
    // The list of a route field's completions closes; the route and its ends stay.
    routePanel->closeCompletions();
    event.Skip();
  } else if (key == WXK_ESCAPE && modifiers == wxMOD_NONE && routePanel->active()) {
    // The route goes; whatever else Escape does where the focus is still happens.
    routePanel->clear();
    event.Skip();
  } else if (key == WXK_F2 && modifiers == wxMOD_NONE) {
    pages->revealPage(kSystemPage);
    editor->focusName();
  } else if (modifiers == (wxMOD_CONTROL | wxMOD_SHIFT) && (key == 'Z' || key == 'z')) {
    if (!busy && document && document->canRedo()) undoEdit(true);
  } else if (modifiers == wxMOD_CONTROL && (key == 'F' || key == 'f')) {
    // Before any control: a list of the toolkit's would take it for its own search.
    pages->showPage(kSystemPage);
  } else if (pages->handleKey(event)) {
    // A page shown, before a control takes Ctrl+Tab for its own.
  } else if (ctrl && (key == '=' || key == '+' || key == WXK_NUMPAD_ADD)) {
    mapPanel->zoomStep(true);
  } else if (ctrl && (key == '-' || key == WXK_NUMPAD_SUBTRACT)) {
    mapPanel->zoomStep(false);
  } else {
    event.Skip();
  }
}
