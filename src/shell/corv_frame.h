// The main window: the parameter form on the left, the map view on the right.
//
// "Generate Map" runs one generation (generateMap) and shows the new map; "Reset Values" puts the
// defaults back into the form. A run never closes the window: its failure, an input data file
// that cannot be opened included, ends the run, keeps the form and the map view as they were,
// and is shown in red on the status line below the buttons; a good run says there how many
// systems it drew and which files it wrote. The run's diagnostic lines go to standard output,
// and an error is also written to standard error.
#pragma once

#include <wx/frame.h>

#include <string>

#include "run/form_values.h"
#include "run/generation_run.h"

class CorvMapPanel;
class wxBoxSizer;
class wxCheckBox;
class wxCommandEvent;
class wxSizeEvent;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;

class CorvFrame : public wxFrame {
 public:
  // Builds the window with the form at its defaults and the banner in the map view, and shows it.
  CorvFrame();

  // Puts the defaults into the nine fields.
  void setDefaults();

  // A new MapParameters record from the form's current values.
  corv::MapParameters createParamDict() const;

  // Shows the SVG file `file` in the map view and repaints the window.
  // Throws corv::Error naming the file when it cannot be parsed; the view keeps its picture.
  void drawMap(const std::string& file);

  // The run proper for `p`, from the sector to the data file; throws corv::Error on failure.
  corv::RunResult createMap(const corv::MapParameters& p);

 private:
  void onResize(wxSizeEvent& event);
  void resetParameters(wxCommandEvent& event);
  void generateMap(wxCommandEvent& event);

  void buildForm(wxWindow* mainPanel, wxBoxSizer* inputSizer);
  void buildButtons(wxWindow* mainPanel, wxBoxSizer* inputSizer);
  corv::FormValues formValues() const;
  void showStatus(const std::string& text, bool isError);

  wxBoxSizer* mainSizer = nullptr;
  wxSpinCtrl* xSize = nullptr;
  wxSpinCtrl* ySize = nullptr;
  wxSpinCtrl* zSize = nullptr;
  wxSpinCtrlDouble* stellarDensity = nullptr;
  wxSpinCtrlDouble* textScale = nullptr;
  wxTextCtrl* outMapName = nullptr;
  wxTextCtrl* outDataName = nullptr;
  wxTextCtrl* inDataName = nullptr;
  wxCheckBox* printZ = nullptr;
  wxStaticText* status = nullptr;
  CorvMapPanel* mapPanel = nullptr;
};
