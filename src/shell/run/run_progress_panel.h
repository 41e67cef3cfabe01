// In the window's status bar (status_strip.h), beside the status line: the stage of the run under
// way, a bar that fills as it advances, and "Cancel".
//
// It shows itself only once a run has lasted about half a second, so that short runs look as
// instant as they are, and hides again when the run ends. Hidden, it keeps its place in the
// layout, so that nothing below it moves when it appears.
#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>

#include "shell/run/run_controller.h"

class wxButton;
class wxGauge;
class wxStaticText;

class RunProgressPanel : public wxPanel {
 public:
  // `source` gives the latest report of the run under way; `cancel` is what "Cancel" does.
  RunProgressPanel(wxWindow* parent, std::function<corv::RunController::Progress()> source,
                   std::function<void()> cancel);

  // Starts watching a run that has just started.
  void runStarted();
  // Stops watching and hides.
  void runEnded();
  // What "Cancel" does, for Escape.
  void cancelRun();

 private:
  void onTick(wxTimerEvent& event);
  void showProgress(const corv::RunController::Progress& progress);
  void showParts(bool show);

  std::function<corv::RunController::Progress()> source_;
  std::function<void()> cancelRun_;
  wxStaticText* stage_ = nullptr;
  wxGauge* gauge_ = nullptr;
  wxButton* cancel_ = nullptr;
  wxTimer timer_;
};
