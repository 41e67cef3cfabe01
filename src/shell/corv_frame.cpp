#include "shell/corv_frame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>
#include <exception>
#include <iostream>
#include <memory>
#include <utility>

#include "shell/corv_map_panel.h"
#include "shell/corvantis.h"
#include "shell/run_progress_panel.h"
#include "shell/run_report.h"

namespace {

// The decimal fields have lower bounds only; the toolkit's spin controls need some upper one.
constexpr double kMaxDecimal = 1000.0;
constexpr int kStatusLines = 3;

void addRow(wxWindow* parent, wxSizer* dataSizer, const char* label, wxWindow* field,
            int labelBorder, int fieldFlags) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxTOP, labelBorder);
  row->Add(field, 0, fieldFlags, 5);
  dataSizer->Add(row, 0, wxALIGN_RIGHT, 0);
}

wxSpinCtrl* integerField(wxWindow* parent) {
  return new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                        wxSP_ARROW_KEYS, static_cast<int>(corv::kMinSize), INT_MAX);
}

wxSpinCtrlDouble* decimalField(wxWindow* parent, double lowerBound, int digits, double step) {
  auto* field =
      new wxSpinCtrlDouble(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxSP_ARROW_KEYS, lowerBound, kMaxDecimal, lowerBound, step);
  field->SetDigits(digits);
  return field;
}

std::string textOf(const wxTextCtrl* field) {
  return field->GetValue().utf8_string();
}

}  // namespace

CorvFrame::CorvFrame()
    : wxFrame(nullptr, wxID_ANY, "Corvantis"),
      runs([this](std::function<void()> fn) { CallAfter(std::move(fn)); }) {
  Centre(wxBOTH);
  auto* mainPanel = new wxPanel(this);
  mainSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* inputSizer = new wxBoxSizer(wxVERTICAL);
  buildForm(mainPanel, inputSizer);
  buildButtons(mainPanel, inputSizer);
  progress = new RunProgressPanel(
      mainPanel, [this] { return runs.progress(); }, [this] { runs.cancel(); });
  inputSizer->Add(progress, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
  inputSizer->Add(status, 0, wxALL | wxEXPAND, 5);
  mainSizer->Add(inputSizer, 0, wxALL, 5);

  auto* mapSizer = new wxFlexGridSizer(1, 1, 0, 0);
  mapSizer->AddGrowableCol(0);
  mapSizer->AddGrowableRow(0);
  mapSizer->SetFlexibleDirection(wxBOTH);
  mapPanel = new CorvMapPanel(mainPanel);
  mapSizer->Add(mapPanel, 1, wxALL | wxEXPAND, 5);
  mainSizer->Add(mapSizer, 1, wxALL | wxEXPAND, 5);

  setDefaults();
  mainSizer->SetSizeHints(this);
  mainPanel->SetSizer(mainSizer);
  mainPanel->Layout();
  Bind(wxEVT_SIZE, &CorvFrame::onResize, this);
  Bind(wxEVT_CLOSE_WINDOW, &CorvFrame::onClose, this);
  Show();
  if (!mapPanel->bannerProblem().empty()) showStatus(mapPanel->bannerProblem(), true);
}

void CorvFrame::buildForm(wxWindow* mainPanel, wxBoxSizer* inputSizer) {
  auto* dataSizer = new wxStaticBoxSizer(wxVERTICAL, mainPanel, "Map Parameters");
  const int fieldFlags = wxALL | wxEXPAND;
  xSize = integerField(mainPanel);
  addRow(mainPanel, dataSizer, "Map Width (x):", xSize, 10, fieldFlags);
  ySize = integerField(mainPanel);
  addRow(mainPanel, dataSizer, "Map Height (y):", ySize, 10, fieldFlags);
  zSize = integerField(mainPanel);
  addRow(mainPanel, dataSizer, "Map Thickness (z):", zSize, 10, fieldFlags);
  stellarDensity =
      decimalField(mainPanel, corv::kMinStellarDensity, corv::kStellarDensityDigits, 0.001);
  addRow(mainPanel, dataSizer, "Stellar Density:", stellarDensity, 10, fieldFlags);
  textScale = decimalField(mainPanel, corv::kMinTextScale, corv::kTextScaleDigits, 0.25);
  addRow(mainPanel, dataSizer, "Text Scale:", textScale, 10, fieldFlags);
  outMapName = new wxTextCtrl(mainPanel, wxID_ANY);
  addRow(mainPanel, dataSizer, "Output Map Filename:", outMapName, 10, fieldFlags);
  outDataName = new wxTextCtrl(mainPanel, wxID_ANY);
  addRow(mainPanel, dataSizer, "Output Data Filename:", outDataName, 10, fieldFlags);
  inDataName = new wxTextCtrl(mainPanel, wxID_ANY);
  addRow(mainPanel, dataSizer, "Input Data Filename:", inDataName, 10, fieldFlags);
  printZ = new wxCheckBox(mainPanel, wxID_ANY, wxEmptyString);
  addRow(mainPanel, dataSizer, "Print Z coordinate:", printZ, 5, wxALL);
  inputSizer->Add(dataSizer, 0, 0, 0);
}

void CorvFrame::buildButtons(wxWindow* mainPanel, wxBoxSizer* inputSizer) {
  auto* btnSizer = new wxBoxSizer(wxHORIZONTAL);
  generateButton = new wxButton(mainPanel, wxID_ANY, "Generate Map");
  generateButton->Bind(wxEVT_BUTTON, &CorvFrame::generateMap, this);
  btnSizer->Add(generateButton, 0, wxALL, 5);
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
  const corv::FormValues defaults;
  xSize->SetValue(static_cast<int>(defaults.xSize));
  ySize->SetValue(static_cast<int>(defaults.ySize));
  zSize->SetValue(static_cast<int>(defaults.zSize));
  stellarDensity->SetValue(defaults.stellarDensity);
  textScale->SetValue(defaults.textScale);
  outMapName->SetValue(wxString::FromUTF8(defaults.outMapName));
  outDataName->SetValue(wxString::FromUTF8(defaults.outDataName));
  inDataName->SetValue(wxString::FromUTF8(defaults.inDataName));
  printZ->SetValue(defaults.printZ);
}

corv::FormValues CorvFrame::formValues() const {
  corv::FormValues form;
  form.xSize = xSize->GetValue();
  form.ySize = ySize->GetValue();
  form.zSize = zSize->GetValue();
  form.stellarDensity = stellarDensity->GetValue();
  form.textScale = textScale->GetValue();
  form.outMapName = textOf(outMapName);
  form.outDataName = textOf(outDataName);
  form.inDataName = textOf(inDataName);
  form.printZ = printZ->GetValue();
  return form;
}

corv::MapParameters CorvFrame::createParamDict() const {
  return corv::createParamDict(formValues());
}

void CorvFrame::drawMap(const std::string& file) {
  mapPanel->setMap(file);
  mainSizer->Layout();
  Update();
  Refresh();
}

void CorvFrame::drawMap(corv::WindowRunOutput& run) {
  mapPanel->showPicture(std::move(run.picture), std::move(run.image), run.key);
  mainSizer->Layout();
  Update();
  Refresh();
}

void CorvFrame::generateMap(wxCommandEvent&) {
  if (runs.running()) return;
  const corv::MapParameters p = createParamDict();
  const std::string input = textOf(inDataName);
  const corv::ViewArea area = mapPanel->area();
  // The worker has the random source to itself until the run ends: one run at a time.
  corv::RandomSource& random = wxGetApp().random();
  auto out = std::make_shared<corv::WindowRunOutput>();
  setRunning(true);
  runs.start(
      [p, input, area, out, &random](const corv::StageProgressFn& report) {
        corv::runForWindow(p, input, random, std::cout, area, report, *out);
      },
      [this, p, out](std::exception_ptr failure) { runEnded(p, *out, failure); });
}

void CorvFrame::runEnded(const corv::MapParameters& p, corv::WindowRunOutput& out,
                         std::exception_ptr failure) {
  std::cout.flush();
  setRunning(false);
  const corv::RunStatus outcome = corv::describeOutcome(out, p, failure);
  // Whatever ends a run, the window stays open with the form and, unless the run got as far as
  // a picture, the map it had.
  if (outcome.isError) std::cerr << "error: " << outcome.text << std::endl;
  if (!failure) drawMap(out);
  showStatus(outcome.text, outcome.isError);
}

void CorvFrame::setRunning(bool running) {
  for (wxWindow* child : mapPanel->GetParent()->GetChildren()) {
    if (child != mapPanel && child != progress && child != status) child->Enable(!running);
  }
  if (running) {
    progress->runStarted();
  } else {
    progress->runEnded();
    generateButton->SetFocus();
  }
}

void CorvFrame::onClose(wxCloseEvent& event) {
  // The run stops at its next progress report, which removes whatever it had begun to write.
  runs.stop();
  event.Skip();
}

void CorvFrame::resetParameters(wxCommandEvent&) {
  setDefaults();
}

void CorvFrame::onResize(wxSizeEvent& event) {
  Update();
  Refresh();
  event.Skip();
}

void CorvFrame::showStatus(const std::string& text, bool isError) {
  status->SetForegroundColour(isError ? *wxRED
                                      : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  const wxString label = wxString::FromUTF8(text);
  status->SetLabelText(label);
  status->Wrap(status->GetSize().x);
  status->SetToolTip(label);
  status->Refresh();
}
