// The window's status bar: a strip along its bottom edge, below the side column and the map view,
// with the status line on the left and, on the right, the progress of the run under way with
// "Cancel" (run_progress_panel.h).
//
// It belongs to the window, not to the side column: whatever the column shows and however far it
// is scrolled, at any size the window allows, the status line, the progress and "Cancel" stay in
// sight. The status line has room for kStatusLines lines across the strip; a message is wrapped
// to its width (again whenever the width changes) and shown whole in its tool tip, so that no
// message ever makes the window wider.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <string>

#include "shell/run/run_controller.h"

class RunProgressPanel;
class wxSizeEvent;
class wxStaticText;

class StatusStrip : public wxPanel {
 public:
  // The lines the status line shows at once: the counts, the two paths written and a warning
  // about systems outside the map.
  static constexpr int kStatusLines = 4;

  // `source` gives the latest report of the run under way; `cancel` is what "Cancel" does.
  StatusStrip(wxWindow* parent, std::function<corv::RunController::Progress()> source,
              std::function<void()> cancel);

  // The run's stage, bar and "Cancel".
  RunProgressPanel& progress() const { return *progress_; }

  // Shows `shown` on the status line, red when `isError`, with `full` in its tool tip.
  void show(const std::string& shown, bool isError, const std::string& full);

  // `path` shortened in its middle to the status line's width.
  std::string fittedPath(const std::string& path) const;

 private:
  void onSize(wxSizeEvent& event);

  wxStaticText* line_ = nullptr;
  RunProgressPanel* progress_ = nullptr;
  wxString shown_;  // the message as given, before it was wrapped to the line's width
};
