// The main window's size and status: the first size within the screen's work area, the side pages'
// width as the window is resized, the status line every other part reports on, and the title and
// commands that follow the document's state. This part calls no other part of the frame, so that
// each of them may use it.
#include <wx/display.h>
#include <wx/panel.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

#include "common/terminal_text.h"
#include "sector/sector_document.h"
#include "shell/corv_frame.h"
#include "shell/edit/document_menus.h"
#include "shell/edit/window_title.h"
#include "shell/side_pages.h"
#include "shell/status_strip.h"

namespace {

// What a window manager's frame takes around the window, at most, before the window is shown.
const wxSize kFrameAllowance(16, 80);

// The status line's own line breaks stay; whatever else a name brings is escaped.
std::string terminalSafeLines(const std::string& text) {
  std::string safe;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n');; end = text.find('\n', start)) {
    safe += corv::terminalSafe(std::string_view(text).substr(start, end - start));
    if (end == std::string::npos) return safe;
    safe += '\n';
    start = end + 1;
  }
}

}  // namespace

void CorvFrame::takeFirstSize(wxWindow* mainPanel) {
  // Within the work area of the screen it opens on, short of it by what a window manager's frame
  // may take: the frame is not known before the window is shown, and a window given more than
  // the area the frame leaves is squeezed below its contents' size.
  const wxRect area = workArea();
  SetClientSize(area.GetSize() - kFrameAllowance);
  Move(area.GetPosition());
  fitSide();
  mainPanel->SetSize(GetClientSize());
  mainPanel->Layout();
}

void CorvFrame::fillWorkArea() {
  // The window, frame included, as large as the work area of its screen (the screen less the
  // desktop's panels).
  SetSize(workArea());
}

wxRect CorvFrame::workArea() const {
  const int display = wxDisplay::GetFromWindow(this);
  return wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
}

void CorvFrame::fitSide() {
  const int best = std::max(kSideMinWidth, pages->wholeSize().x);
  const int width = std::clamp(GetClientSize().x - besideSide, kSideMinWidth, best);
  // The panel lays itself out when the frame's resize reaches it.
  pages->SetMinSize(wxSize(width, kSideMinHeight));
}

void CorvFrame::onResize(wxSizeEvent& event) {
  fitSide();
  Update();
  Refresh();
  event.Skip();
}

void CorvFrame::showStatus(const std::string& shown, bool isError, const std::string& full) {
  std::cerr << (isError ? "error: " : "status: ") << terminalSafeLines(full) << std::endl;
  statusStrip->show(shown, isError, full);
}

std::string CorvFrame::fittedPath(const std::string& path) const {
  return statusStrip->fittedPath(path);
}

void CorvFrame::showDocumentState() {
  const bool modified = document && document->modified();
  SetTitle(wxString::FromUTF8(corv::windowTitle(documentPath, modified)));
  showEditCommands(*this, document ? document->undoLabel() : std::string(),
                   document ? document->redoLabel() : std::string(), !busy);
  enableSaveCommands(*this, !busy && document != nullptr);
  enableNewCommand(*this, !busy);
}
