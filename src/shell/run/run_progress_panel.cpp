/*
 * Shows a run's stage and advance by asking `source` for the latest report at each timer tick, so
 * that the run need not know the panel. runStarted() starts the timer, onTick() reveals the parts
 * once the run has lasted kShowAfter, and runEnded() stops the timer and hides them.
 */
#include "shell/run/run_progress_panel.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>

namespace {

using namespace std::chrono_literals;

// Runs shorter than this show no progress at all.
constexpr auto kShowAfter = 500ms;
constexpr int kTickMs = 100;
constexpr int kGaugeRange = 1000;

// Needs a `total` above 0, which showProgress() checks first. 1 of 3 gives 333; a `done` beyond
// `total` is held at 1000.
int gaugeValue(std::uint64_t done, std::uint64_t total) {
  const double share = std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
  return static_cast<int>(share * kGaugeRange);
}

}  // namespace

RunProgressPanel::RunProgressPanel(wxWindow* parent,
                                   std::function<corv::RunController::Progress()> source,
                                   std::function<void()> cancel)
    : wxPanel(parent), source_(std::move(source)), cancelRun_(std::move(cancel)), timer_(this) {
  stage_ = new wxStaticText(this, wxID_ANY, " ", wxDefaultPosition, wxDefaultSize,
                            wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  gauge_ = new wxGauge(this, wxID_ANY, kGaugeRange);
  cancel_ = new wxButton(this, wxID_ANY, "Cancel");
  cancel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { cancelRun(); });

  auto* bar = new wxBoxSizer(wxHORIZONTAL);
  // Narrow minimum widths: the status bar, not the stage's text, sets the width.
  gauge_->SetMinSize(wxSize(1, -1));
  bar->Add(gauge_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  bar->Add(cancel_, 0, wxALIGN_CENTER_VERTICAL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  stage_->SetMinSize(wxSize(1, -1));
  sizer->Add(stage_, 0, wxEXPAND | wxBOTTOM, 2);
  sizer->Add(bar, 0, wxEXPAND);
  SetSizer(sizer);
  // Measured while the parts still show, since a sizer leaves hidden windows out; fixing the size
  // here keeps their room once they are hidden.
  SetMinSize(sizer->GetMinSize());
  showParts(false);
  Bind(wxEVT_TIMER, &RunProgressPanel::onTick, this);
}

void RunProgressPanel::runStarted() {
  // cancelRun() leaves the button disabled, so each run has to enable it again.
  cancel_->Enable();
  timer_.Start(kTickMs);
}

void RunProgressPanel::cancelRun() {
  if (cancelRun_) cancelRun_();
  // The parts stay up until runEnded(), since asking for a cancel does not end the run at once.
  cancel_->Disable();
}

void RunProgressPanel::runEnded() {
  timer_.Stop();
  showParts(false);
}

void RunProgressPanel::onTick(wxTimerEvent&) {
  const corv::RunController::Progress progress = source_();
  if (progress.elapsed < kShowAfter) return;
  // Shown without taking the keyboard focus: a second Enter must not cancel the run.
  if (!gauge_->IsShown()) showParts(true);
  showProgress(progress);
}

void RunProgressPanel::showProgress(const corv::RunController::Progress& progress) {
  const wxString stage = wxString::FromUTF8(progress.stage);
  // Set only on a change: the same stage comes back tick after tick, and setting it each time
  // would repaint it for nothing.
  if (stage_->GetLabel() != stage) stage_->SetLabel(stage);
  if (progress.total > 0) {
    gauge_->SetValue(gaugeValue(progress.done, progress.total));
  } else {
    gauge_->Pulse();  // a stage that cannot tell how far it has come
  }
}

void RunProgressPanel::showParts(bool show) {
  stage_->Show(show);
  gauge_->Show(show);
  cancel_->Show(show);
  Layout();
}
