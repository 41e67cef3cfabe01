// The main window: the parameter form on the left, the map view on the right.
//
// "Generate Map" starts one generation (generateMap) on a worker thread and shows the new map
// when it is done; "Reset Values" puts the defaults back into the form. While a run lasts the
// form and its buttons are disabled, the window goes on repainting, and a run that lasts more
// than half a second shows its stage, a progress bar and "Cancel" below the buttons. A run never
// closes the window: its failure, an input data file that cannot be opened included, ends the
// run, keeps the form and the map view as they were, and is shown in red on the status line
// below the buttons; a good run says there how many systems it drew and which files it wrote,
// a cancelled one that it was cancelled. Closing the window cancels the run under way and waits
// for it. The run's diagnostic lines go to standard output, and an error is also written to
// standard error.
#pragma once

#include <wx/frame.h>

#include <exception>
#include <string>

#include "run/form_values.h"
#include "run/generation_run.h"
#include "shell/run_controller.h"
#include "shell/window_run.h"

class CorvMapPanel;
class RunProgressPanel;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCloseEvent;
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
  // Shows the map a run read and painted, and repaints the window.
  void drawMap(corv::WindowRunOutput& run);

 private:
  void onResize(wxSizeEvent& event);
  void resetParameters(wxCommandEvent& event);
  void generateMap(wxCommandEvent& event);
  void onClose(wxCloseEvent& event);
  void runEnded(const corv::MapParameters& p, corv::WindowRunOutput& out,
                std::exception_ptr failure);
  void setRunning(bool running);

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
  wxButton* generateButton = nullptr;
  RunProgressPanel* progress = nullptr;
  CorvMapPanel* mapPanel = nullptr;
  corv::RunController runs;
};
