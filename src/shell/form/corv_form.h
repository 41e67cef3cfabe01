// The main window's parameter form: the "Map Parameters" box with its eleven rows, their
// defaults, and the reading of the fields into the values of a run.
//
// Number fields are plain text fields that keep what the user typed. A field whose text cannot be
// read (field_reading.h) is marked, red with the reason in its tool tip, while it is being typed;
// reading the form then fails with the first such reason. Each file-name field has a "..." button
// that picks the file through a dialog. The last row, "Seed", is empty by default: each run then
// draws a new seed; a number there makes the run repeatable. Enter in a text field is left to the
// window (a wxEVT_TEXT_ENTER event reaches the fields' parent; isField tells the form's own).
// The first row, "Names", chooses how a new sector's systems are named (names_choice.h); the
// second, "Factions", how many factions a new sector gets ("None", or 1 to 26; named
// "factionCount"); the keyboard focus still starts on "Map Width (x)", the first number field.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "names/system_naming.h"
#include "run/form_values.h"

class wxCheckBox;
class wxChoice;
class wxObject;
class wxSizer;
class wxTextCtrl;
class wxWindow;

class CorvForm {
 public:
  // Creates the controls as children of `parent` in the order of the rows, which the keyboard
  // focus follows, and puts the defaults into them.
  explicit CorvForm(wxWindow* parent);

  CorvForm(const CorvForm&) = delete;
  CorvForm& operator=(const CorvForm&) = delete;

  // The box that holds the form, for the window's form column; its fields grow with it.
  wxSizer* sizer() const { return box; }

  // Puts the defaults into every field; no mark remains.
  void setDefaults();

  // The values of the form. Marks every number field that cannot be read and throws corv::Error
  // (kInvalidValue) naming the first of them, so that no run starts from a field that was
  // misread.
  corv::FormValues values();

  // The text of "Input Data Filename", exactly as typed.
  std::string inDataName() const;

  // The naming the "Names" row asks for (names_choice.h); throws corv::Error as namingFromForm.
  corv::SystemNaming naming() const;

  // The number of factions the "Factions" row asks for: 0 for "None", else 1 to 26.
  int factionCount() const;

  // Puts `path` into "Input Data Filename".
  void setInputFile(const std::string& path);

  // Puts the sector's settings of `values` into their fields (the sizes, density, text scale and
  // "Print Z coordinate"), unmarked; the other fields stay as they are.
  void showSettings(const corv::FormValues& values);

  // Puts `map` and `data` into "Output Map Filename" and "Output Data Filename", and reads them.
  void setOutputFiles(const std::string& map, const std::string& data);
  std::string outputMap() const;
  std::string outputData() const;

  // The seed the last values() read from "Seed"; nothing when the field is empty.
  std::optional<std::uint64_t> seed() const { return seed_; }

  // Whether `object` is one of the form's text fields.
  bool isField(const wxObject* object) const;

  // While a run lasts: the text fields are read-only, so that they keep the keyboard focus, and
  // everything else in the form is disabled. Gives the first field the focus when the control
  // that had it is disabled.
  void lock(bool locked);
  void focusFirstField();

  // Asks, through an open dialog, for a sector file to load and puts its path into "Input Data
  // Filename". Leaves the field as it was when the dialog is cancelled; tells whether a file was
  // chosen.
  bool chooseInputFile();

 private:
  // A number field and how its text goes into FormValues; `read` throws corv::Error when it
  // cannot.
  struct NumberField {
    wxTextCtrl* text;
    std::function<void(const std::string& text, corv::FormValues& into)> read;
  };

  void addNumberRows();
  void addFileRows();
  void addCheckRows();
  void addSeedRow();
  void addNamesRow();
  void addFactionsRow();
  wxTextCtrl* addTextRow(const char* label);
  wxTextCtrl* addFileRow(const char* label, const std::function<void()>& choose);
  void checkField(const NumberField& field);
  void chooseOutputFile(wxTextCtrl* field, const char* title, const char* wildcard);

  wxWindow* parent;
  wxSizer* box = nullptr;
  wxSizer* rows = nullptr;
  std::vector<NumberField> numbers;
  wxTextCtrl* xSize = nullptr;
  wxTextCtrl* ySize = nullptr;
  wxTextCtrl* zSize = nullptr;
  wxTextCtrl* stellarDensity = nullptr;
  wxTextCtrl* textScale = nullptr;
  wxTextCtrl* outMapName = nullptr;
  wxTextCtrl* outDataName = nullptr;
  wxTextCtrl* inDataName_ = nullptr;
  wxCheckBox* printZ = nullptr;
  wxCheckBox* fitToLoaded = nullptr;
  wxTextCtrl* seedField = nullptr;
  wxChoice* namesChoice = nullptr;
  wxChoice* factionsChoice = nullptr;
  wxTextCtrl* namesFile = nullptr;
  std::optional<std::uint64_t> seed_;
  std::vector<wxTextCtrl*> fields_;  // every text field, in the order of the rows
  std::vector<wxWindow*> controls_;  // the labels, "..." buttons and check boxes
};
