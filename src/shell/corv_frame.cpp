#include "shell/corv_frame.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <exception>
#include <iostream>

#include "common/terminal_text.h"
#include "run/form_values.h"
#include "shell/corv_form.h"
#include "shell/corv_map_panel.h"
#include "shell/corv_menu_bar.h"
#include "shell/corvantis.h"
#include "shell/run_report.h"

namespace {

// Room for the counts, the two paths written and a warning about systems outside the map.
constexpr int kStatusLines = 6;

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

CorvFrame::CorvFrame() : wxFrame(nullptr, wxID_ANY, "Corvantis") {
  Centre(wxBOTH);
  auto* mainPanel = new wxPanel(this);
  mainSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* inputSizer = new wxBoxSizer(wxVERTICAL);
  form = std::make_unique<CorvForm>(mainPanel);
  inputSizer->Add(form->sizer(), 0, wxEXPAND);
  buildButtons(mainPanel, inputSizer);
  inputSizer->Add(status, 0, wxALL | wxEXPAND, 5);
  installMenuBar(*this, {.openSector = [this] { form->chooseInputFile(); }});
  mainSizer->Add(inputSizer, 0, wxALL, 5);

  auto* mapSizer = new wxFlexGridSizer(1, 1, 0, 0);
  mapSizer->AddGrowableCol(0);
  mapSizer->AddGrowableRow(0);
  mapSizer->SetFlexibleDirection(wxBOTH);
  mapPanel = new CorvMapPanel(mainPanel);
  mapSizer->Add(mapPanel, 1, wxALL | wxEXPAND, 5);
  mainSizer->Add(mapSizer, 1, wxALL | wxEXPAND, 5);

  mainSizer->SetSizeHints(this);
  mainPanel->SetSizer(mainSizer);
  mainPanel->Layout();
  Bind(wxEVT_SIZE, &CorvFrame::onResize, this);
  Bind(wxEVT_TEXT_ENTER, &CorvFrame::generateMap, this);
  Show();
  if (!mapPanel->bannerProblem().empty()) showStatus(mapPanel->bannerProblem(), true);
}

CorvFrame::~CorvFrame() = default;

void CorvFrame::buildButtons(wxWindow* mainPanel, wxBoxSizer* inputSizer) {
  auto* btnSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* generate = new wxButton(mainPanel, wxID_ANY, "Generate Map");
  generate->SetDefault();
  generate->Bind(wxEVT_BUTTON, &CorvFrame::generateMap, this);
  btnSizer->Add(generate, 0, wxALL, 5);
  auto* reset = new wxButton(mainPanel, wxID_ANY, "Reset Values");
  reset->Bind(wxEVT_BUTTON, &CorvFrame::resetParameters, this);
  btnSizer->Add(reset, 0, wxALL, 5);
  inputSizer->Add(btnSizer, 0, wxALL | wxCENTER, 5);

  // Below the buttons, as wide as the form: a long message is wrapped to it and, past the lines
  // there is room for, shown whole in the tool tip, so that it never widens the form.
  status = new wxStaticText(mainPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxST_NO_AUTORESIZE);
  status->SetMinSize(wxSize(1, kStatusLines * status->GetCharHeight()));
}

void CorvFrame::setDefaults() {
  form->setDefaults();
}

corv::MapParameters CorvFrame::createParamDict() {
  return corv::createParamDict(form->values());
}

void CorvFrame::drawMap(const std::string& file) {
  mapPanel->setMap(file);
  mainSizer->Layout();
  Update();
  Refresh();
}

corv::RunResult CorvFrame::createMap(const corv::MapParameters& p) {
  corv::RunRequest request;
  request.params = p;
  request.inDataName = form->inDataName();
  request.fitToLoaded = form->values().fitToLoaded;
  request.mapLabel = "\"Output Map Filename\"";
  request.dataLabel = "\"Output Data Filename\"";
  request.inputLabel = "\"Input Data Filename\"";
  return corv::runGeneration(request, wxGetApp().random(), std::cout);
}

void CorvFrame::generateMap(wxCommandEvent&) {
  wxBusyCursor busy;
  try {
    const corv::MapParameters p = createParamDict();
    const corv::RunResult result = createMap(p);
    drawMap(p.filename);
    const auto fitted = [this](const std::string& path) { return fittedPath(path); };
    showStatus(corv::describeRun(result, p, fitted), false, corv::describeRun(result, p));
  } catch (const std::exception& e) {
    // Whatever ends a run, the window stays open with the form and map it had.
    showStatus(corv::describeFailure(e), true);
  }
  std::cout.flush();
}

void CorvFrame::resetParameters(wxCommandEvent&) {
  setDefaults();
}

void CorvFrame::onResize(wxSizeEvent& event) {
  Update();
  Refresh();
  event.Skip();
}

void CorvFrame::showStatus(const std::string& shown, bool isError, const std::string& full) {
  std::cerr << (isError ? "error: " : "status: ") << terminalSafeLines(full) << std::endl;
  status->SetForegroundColour(isError ? *wxRED
                                      : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  status->SetLabelText(wxString::FromUTF8(shown));
  status->Wrap(status->GetSize().x);
  status->SetToolTip(wxString::FromUTF8(full));
  status->Refresh();
}

std::string CorvFrame::fittedPath(const std::string& path) const {
  const int width = status->GetSize().x;
  return corv::shortenMiddle(path, [this, width](std::string_view text) {
    return status->GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x <= width;
  });
}
