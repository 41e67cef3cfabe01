/*
 * Builds the parameter rows as a three-column grid (label, field, button or spacer) and turns the
 * text of the fields into FormValues. The constructor creates the rows in order, then writes the
 * defaults. Number fields share one path: `numbers` pairs each with a reader that throws
 * corv::Error, run by checkField when the text changes, to mark the field, and by values() to
 * collect a run's values. lock() works from two lists: widgets in `fields_` become read-only and
 * those in `controls_` are disabled, so a new widget must join one of them to be locked.
 */
#include "shell/form/corv_form.h"

#include <fmt/format.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/error.h"
#include "shell/form/field_reading.h"
#include "shell/form/names_choice.h"
#include "shell/form/text_field.h"
#include "shell/run/run_report.h"
#include "stars/drawable.h"

namespace {

constexpr int kBorder = 5;
// The most factions a new sector can be given (RunRequest::factionCount).
constexpr int kMostFactionsMade = 26;

// An even thickness puts its extra layer on the positive side, so z stays drawable up to twice
// the drawable coordinate.
constexpr std::int64_t kMaxThickness = 2 * corv::kMaxDrawableCoordinate;

// The largest text scale a run takes (validateParameters): above it the field is marked as it is
// below its lowest.
constexpr double kMaxTextScale = 1000.0;

// Places the label in the next free grid cell and returns it, so that the caller can put it into
// `controls_` for lock().
wxWindow* addLabel(wxWindow* parent, wxSizer* rows, const char* label) {
  auto* text = new wxStaticText(parent, wxID_ANY, label);
  rows->Add(text, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT, kBorder);
  return text;
}

// The folder and the name that a file dialog starts from for the file named in `field`.
wxFileName startingPoint(const wxTextCtrl* field) {
  const std::string name = textOf(field);
  // With nothing typed, the dialog opens in the working directory with no file name proposed.
  if (name.empty()) return wxFileName(wxGetCwd(), wxEmptyString);
  return wxFileName(wxString::FromUTF8(corv::fullPath(name)));
}

// Puts a chosen path into `field` with its end in view: the file name matters more than the
// folders leading to it.
void showChosen(wxTextCtrl* field, const wxString& path) {
  // SetValue sends wxEVT_TEXT just as typing does, so a path picked for `namesFile` also switches
  // the names choice to "From a file".
  field->SetValue(path);
  field->SetInsertionPointEnd();
}

}  // namespace

// A single-line field whose Enter key reaches the window as wxEVT_TEXT_ENTER.
wxTextCtrl* CorvForm::addTextRow(const char* label) {
  // Fills only the first two of the row's three cells. The caller must add a button or a spacer as
  // the third, or every later widget moves one column over.
  controls_.push_back(addLabel(parent, rows, label));
  auto* field = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER);
  rows->Add(field, 0, wxALL | wxEXPAND, kBorder);
  fields_.push_back(field);
  return field;
}

CorvForm::CorvForm(wxWindow* parentWindow) : parent(parentWindow) {
  box = new wxStaticBoxSizer(wxVERTICAL, parent, "Map Parameters");
  // Three columns with no gaps; only the middle one, which holds the fields, takes up extra width.
  // `rows` has to be set before the add functions below, which append to it.
  auto* grid = new wxFlexGridSizer(3, 0, 0);
  grid->AddGrowableCol(1);
  rows = grid;
  addNamesRow();
  addFactionsRow();
  addNumberRows();
  addFileRows();
  addCheckRows();
  addSeedRow();
  // After the others: "Map Width (x)" stays the first field, which the focus starts on.
  fields_.push_back(namesFile);
  box->Add(rows, 0, wxEXPAND);
  // Comes last because it writes to the widgets that the rows above created.
  setDefaults();
}

void CorvForm::addNumberRows() {
  using corv::FormValues;
  // Adds one number row: `read` is the function that parses the text into its own member of
  // FormValues, and the label inside it is the name given to the reading function.
  const auto number = [this](const char* label, auto read) {
    wxTextCtrl* field = addTextRow(label);
    rows->AddSpacer(0);
    numbers.push_back({field, read});
    const NumberField& added = numbers.back();
    // Capturing `added` copies the NumberField, although it is a reference here. The handler
    // therefore stays valid when a later push_back moves the elements of `numbers`.
    field->Bind(wxEVT_TEXT, [this, added](wxCommandEvent&) { checkField(added); });
    return field;
  };
  xSize = number("Map Width (x):", [](const std::string& text, FormValues& into) {
    into.xSize =
        corv::readWholeNumber("Map Width (x)", text, corv::kMinSize, corv::kMaxDrawableCoordinate);
  });
  ySize = number("Map Height (y):", [](const std::string& text, FormValues& into) {
    into.ySize =
        corv::readWholeNumber("Map Height (y)", text, corv::kMinSize, corv::kMaxDrawableCoordinate);
  });
  // The thickness is a count of layers around the middle, so its limit is kMaxThickness rather
  // than the coordinate limit that width and height use.
  zSize = number("Map Thickness (z):", [](const std::string& text, FormValues& into) {
    into.zSize = corv::readWholeNumber("Map Thickness (z)", text, corv::kMinSize, kMaxThickness);
  });
  stellarDensity = number("Stellar Density:", [](const std::string& text, FormValues& into) {
    into.stellarDensity =
        corv::readDecimalNumber("Stellar Density", text, corv::kMinStellarDensity);
  });
  textScale = number("Text Scale:", [](const std::string& text, FormValues& into) {
    into.textScale =
        corv::readDecimalNumber("Text Scale", text, corv::kMinTextScale, kMaxTextScale);
  });
}

void CorvForm::addFileRows() {
  // The callback captures `this` and looks up `outMapName` when the button is clicked. The member
  // is still null while this call runs, so capturing the pointer's value here would not work.
  outMapName = addFileRow("Output Map Filename:", [this] {
    chooseOutputFile(outMapName, "Save the map as", "SVG maps (*.svg)|*.svg|All files (*)|*");
  });
  outDataName = addFileRow("Output Data Filename:", [this] {
    chooseOutputFile(outDataName, "Save the sector data as",
                     "Sector data files (*.dat)|*.dat|All files (*)|*");
  });
  inDataName_ = addFileRow("Input Data Filename:", [this] { chooseInputFile(); });
  // Wide enough for the default names whole; the column may make the fields wider still.
  const int width = outMapName->GetTextExtent("sampleMap.svg").x + 14 * outMapName->GetCharWidth();
  for (wxTextCtrl* field : {outMapName, outDataName, inDataName_}) {
    // The larger of the two widths wins: if `width` is 200 and the field's best width is 80, the
    // minimum is 200. The -1 leaves the height to the toolkit.
    field->SetMinSize(wxSize(std::max(width, field->GetBestSize().x), -1));
  }
}

wxTextCtrl* CorvForm::addFileRow(const char* label, const std::function<void()>& choose) {
  wxTextCtrl* field = addTextRow(label);
  auto* pick =
      new wxButton(parent, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  pick->SetToolTip("Choose the file");
  // Captures a copy of `choose`: the parameter refers to a temporary that is gone long before the
  // first click.
  pick->Bind(wxEVT_BUTTON, [choose](wxCommandEvent&) { choose(); });
  controls_.push_back(pick);
  rows->Add(pick, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
  return field;
}

void CorvForm::addCheckRows() {
  controls_.push_back(addLabel(parent, rows, "Print Z coordinate:"));
  // A blank label rather than none: GTK hides an empty one, and a hidden part of a control makes
  // it complain whenever the column scrolls.
  printZ = new wxCheckBox(parent, wxID_ANY, " ");
  rows->Add(printZ, 0, wxALL, kBorder);
  // Fills the button column, which this row does not use, so that the next label starts a new row.
  rows->AddSpacer(0);
  controls_.push_back(addLabel(parent, rows, "Fit map to loaded sector:"));
  fitToLoaded = new wxCheckBox(parent, wxID_ANY, " ");
  fitToLoaded->SetToolTip("A loaded sector sets the map's width and height to its extent");
  rows->Add(fitToLoaded, 0, wxALL, kBorder);
  rows->AddSpacer(0);
  controls_.push_back(printZ);
  controls_.push_back(fitToLoaded);
}

void CorvForm::addSeedRow() {
  seedField = addTextRow("Seed:");
  rows->AddSpacer(0);
  seedField->SetHint("new each run");
  seedField->SetToolTip(
      "Empty: each run draws a new seed, which the status line gives. A seed here makes the run "
      "repeatable: the same values and seed give the same sector.");
  // FormValues gets no seed; the reader stores it in `seed_` instead, also when checkField runs it
  // during typing. As the last entry in `numbers`, an unreadable seed is the reported error only
  // when every other number could be read.
  numbers.push_back({seedField, [this](const std::string& text, corv::FormValues&) {
                       seed_ = corv::readSeed("Seed", text);
                     }});
  const NumberField& added = numbers.back();
  seedField->Bind(wxEVT_TEXT, [this, added](wxCommandEvent&) { checkField(added); });
}

// The middle cell holds two widgets in a sizer of their own, so this row cannot use addTextRow.
// That is why the constructor itself adds `namesFile` to `fields_`.
void CorvForm::addNamesRow() {
  controls_.push_back(addLabel(parent, rows, (std::string(corv::kNamesLabel) + ":").c_str()));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  namesChoice = new wxChoice(parent, wxID_ANY);
  // The position in this list is what naming() passes on and what kNamesFromFile is compared with,
  // so the entries must keep the order of kNamesChoices.
  for (const char* choice : corv::kNamesChoices)
    namesChoice->Append(choice);
  namesChoice->SetToolTip(
      "How a new sector's systems are named; a loaded sector keeps the names in its file. "
      "Names are drawn from the seed: the same seed gives the same names.");
  controls_.push_back(namesChoice);
  row->Add(namesChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
  namesFile = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_PROCESS_ENTER);
  namesFile->SetHint("file of names");
  namesFile->SetToolTip(
      "One name a line, for \"From a file\"; generated names follow when it runs out");
  namesFile->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // Entering a file name implies the choice "From a file". Clearing the field leaves the choice
    // alone.
    if (!textOf(namesFile).empty()) namesChoice->SetSelection(corv::kNamesFromFile);
  });
  // A narrow minimum: the file fields below, not this row, set the form's width.
  namesFile->SetMinSize(wxSize(1, -1));
  row->Add(namesFile, 1, wxALIGN_CENTER_VERTICAL);
  rows->Add(row, 0, wxALL | wxEXPAND, kBorder);
  auto* pick =
      new wxButton(parent, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  pick->SetToolTip("Choose the file of names");
  pick->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    const wxFileName start = startingPoint(namesFile);
    wxFileDialog dialog(parent, "Choose a file of names", start.GetPath(), start.GetFullName(),
                        "Text files (*.txt)|*.txt|All files (*)|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK) showChosen(namesFile, dialog.GetPath());
  });
  controls_.push_back(pick);
  rows->Add(pick, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
}

void CorvForm::addFactionsRow() {
  controls_.push_back(addLabel(parent, rows, "Factions:"));
  factionsChoice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                wxDefaultValidator, "factionCount");
  // "None" must be the first entry: each entry's index then equals its count (index 0 is none,
  // index 7 is "7"), and factionCount() returns the index unconverted.
  factionsChoice->Append("None");
  for (int count = 1; count <= kMostFactionsMade; ++count)
    factionsChoice->Append(wxString::Format("%d", count));
  factionsChoice->SetToolTip(
      "How many factions a new sector gets, drawn from the seed; a loaded sector keeps the "
      "factions of its file, and \"Input Data Filename\" must be empty to make new ones.");
  controls_.push_back(factionsChoice);
  rows->Add(factionsChoice, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
  rows->AddSpacer(0);
}

int CorvForm::factionCount() const {
  // GetSelection gives wxNOT_FOUND, which is -1, when nothing is selected; that counts as no
  // factions.
  return std::max(0, factionsChoice->GetSelection());
}

corv::SystemNaming CorvForm::naming() const {
  return corv::namingFromForm(namesChoice->GetSelection(), textOf(namesFile));
}

void CorvForm::setInputFile(const std::string& path) {
  showChosen(inDataName_, wxString::FromUTF8(path));
}

bool CorvForm::isField(const wxObject* object) const {
  return std::find(fields_.begin(), fields_.end(), object) != fields_.end();
}

void CorvForm::lock(bool locked) {
  // Asked before anything is disabled, because disabling the focused control can itself move the
  // focus.
  wxWindow* focused = wxWindow::FindFocus();
  for (wxTextCtrl* field : fields_)
    field->SetEditable(!locked);
  for (wxWindow* control : controls_)
    control->Enable(!locked);
  // Text fields are not in `controls_`, so one that has the focus keeps it. With no focused window
  // the pointer is null and is not found either.
  const bool focusLost = std::find(controls_.begin(), controls_.end(), focused) != controls_.end();
  if (locked && focusLost) focusFirstField();
}

void CorvForm::focusFirstField() {
  fields_.front()->SetFocus();
}

namespace {

// `value` with the field's usual decimals, or with as many as it takes to be read back exactly
// (a document's density may need more).
std::string shownNumber(double value, int digits) {
  // With two digits, 0.5 becomes "0.50", which reads back as 0.5 and is kept. 0.125 becomes
  // "0.12", which reads back as a different number, so the shortest exact form "0.125" is shown
  // instead.
  const std::string usual = fmt::format("{:.{}f}", value, digits);
  double read = 0;
  std::from_chars(usual.data(), usual.data() + usual.size(), read);
  return read == value ? usual : fmt::format("{}", value);
}

}  // namespace

void CorvForm::setDefaults() {
  const corv::FormValues defaults;
  showSettings(defaults);
  outMapName->SetValue(wxString::FromUTF8(defaults.outMapName));
  outDataName->SetValue(wxString::FromUTF8(defaults.outDataName));
  inDataName_->SetValue(wxString::FromUTF8(defaults.inDataName));
  fitToLoaded->SetValue(defaults.fitToLoaded);
  seedField->SetValue(wxEmptyString);
  namesFile->SetValue(wxEmptyString);
  namesChoice->SetSelection(0);
  factionsChoice->SetSelection(0);
}

void CorvForm::showSettings(const corv::FormValues& values) {
  xSize->SetValue(fmt::format("{}", values.xSize));
  ySize->SetValue(fmt::format("{}", values.ySize));
  zSize->SetValue(fmt::format("{}", values.zSize));
  stellarDensity->SetValue(shownNumber(values.stellarDensity, corv::kStellarDensityDigits));
  textScale->SetValue(shownNumber(values.textScale, corv::kTextScaleDigits));
  printZ->SetValue(values.printZ);
  // Has to follow the SetValue calls: each of them triggers checkField, which marks a value
  // outside the field's range. The text stays, so values() would still refuse it.
  for (const NumberField& field : numbers)
    markField(field.text, {});
}

void CorvForm::setOutputFiles(const std::string& map, const std::string& data) {
  outMapName->SetValue(wxString::FromUTF8(map));
  outDataName->SetValue(wxString::FromUTF8(data));
}

std::string CorvForm::outputMap() const {
  return textOf(outMapName);
}

std::string CorvForm::outputData() const {
  return textOf(outDataName);
}

corv::FormValues CorvForm::values() {
  corv::FormValues form;
  std::optional<corv::Error> first;
  // Goes on after a failure so that one call marks all unreadable fields and clears the marks of
  // the others. With a bad width and a bad density, both are marked and the width's error is
  // thrown.
  for (const NumberField& field : numbers) {
    try {
      field.read(textOf(field.text), form);
      markField(field.text, {});
    } catch (const corv::Error& e) {
      markField(field.text, e.what());
      // Keeps a copy, since the caught exception ends with its handler and the throw waits until
      // the loop is done.
      if (!first) first = e;
    }
  }
  if (first) throw *first;
  form.outMapName = textOf(outMapName);
  form.outDataName = textOf(outDataName);
  form.inDataName = textOf(inDataName_);
  form.printZ = printZ->GetValue();
  form.fitToLoaded = fitToLoaded->GetValue();
  return form;
}

std::string CorvForm::inDataName() const {
  return textOf(inDataName_);
}

void CorvForm::checkField(const NumberField& field) {
  // Only the mark matters here; the value read into `scratch` is dropped.
  corv::FormValues scratch;
  try {
    field.read(textOf(field.text), scratch);
    markField(field.text, {});
  } catch (const corv::Error& e) {
    markField(field.text, e.what());
  }
}

bool CorvForm::chooseInputFile() {
  const wxFileName start = startingPoint(inDataName_);
  wxFileDialog dialog(parent, "Open a sector", start.GetPath(), start.GetFullName(),
                      "Sector data and JSON files (*.dat;*.json)|*.dat;*.json|"
                      "Sector data files (*.dat)|*.dat|JSON files (*.json)|*.json|"
                      "All files (*)|*",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return false;
  showChosen(inDataName_, dialog.GetPath());
  return true;
}

void CorvForm::chooseOutputFile(wxTextCtrl* field, const char* title, const char* wildcard) {
  const wxFileName start = startingPoint(field);
  // The overwrite question belongs to the dialog, so it is asked for a picked file, not for a name
  // typed into the field. Nothing is written here; only the path is stored.
  wxFileDialog dialog(parent, title, start.GetPath(), start.GetFullName(), wildcard,
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() == wxID_OK) showChosen(field, dialog.GetPath());
}
