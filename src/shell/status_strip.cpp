#include "shell/status_strip.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

#include "shell/run/run_progress_panel.h"
#include "shell/run/run_report.h"

namespace {

constexpr int kBorder = 5;
// The progress takes this many characters' width at the right end, whether shown or not, so
// that the status line does not move when a run starts.
constexpr int kProgressChars = 32;

}  // namespace

StatusStrip::StatusStrip(wxWindow* parent, std::function<corv::RunController::Progress()> source,
                         std::function<void()> cancel)
    : wxPanel(parent) {
  line_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxST_NO_AUTORESIZE);
  line_->SetName("status line");
  // Narrow: the window, not the message, sets the width.
  line_->SetMinSize(wxSize(1, kStatusLines * line_->GetCharHeight()));
  progress_ = new RunProgressPanel(this, std::move(source), std::move(cancel));
  progress_->SetMinSize(wxSize(kProgressChars * GetCharWidth(), progress_->GetMinSize().y));

  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(line_, 1, wxALL | wxEXPAND, kBorder);
  sizer->Add(progress_, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
  SetSizer(sizer);
  Bind(wxEVT_SIZE, &StatusStrip::onSize, this);
}

void StatusStrip::show(const std::string& shown, bool isError, const std::string& full) {
  line_->SetForegroundColour(isError ? *wxRED
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  shown_ = wxString::FromUTF8(shown);
  line_->SetLabelText(shown_);
  line_->Wrap(line_->GetSize().x);
  line_->SetToolTip(wxString::FromUTF8(full));
  line_->Refresh();
}

std::string StatusStrip::fittedPath(const std::string& path) const {
  const int width = line_->GetSize().x;
  return corv::shortenMiddle(path, [this, width](std::string_view text) {
    return line_->GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x <= width;
  });
}

void StatusStrip::onSize(wxSizeEvent& event) {
  Layout();
  // The message wrapped again to the new width (paths already shortened stay as they were).
  if (!shown_.empty()) {
    line_->SetLabelText(shown_);
    line_->Wrap(line_->GetSize().x);
  }
  event.Skip();
}
