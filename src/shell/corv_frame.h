// The main window: the menu bar, the parameter form on the left, the map view on the right.
//
// "Generate Map", or Enter in any field of the form, runs one generation (generateMap) and shows
// the new map; "Reset Values" puts the defaults back into the form. No run starts while a number
// field cannot be read. A run never closes the window: its failure, an input data file that
// cannot be opened included, ends the run, keeps the form and the map view as they were, and is
// shown in red on the status line below the buttons; a good run says there how many systems it
// drew and the full paths of the files it wrote. The run's diagnostic lines go to standard
// output; the status line is also written to standard error ("error: " or "status: " first).
#pragma once

#include <wx/frame.h>

#include <memory>
#include <string>

#include "run/generation_run.h"

class CorvForm;
class CorvMapPanel;
class wxBoxSizer;
class wxCommandEvent;
class wxSizeEvent;
class wxStaticText;

class CorvFrame : public wxFrame {
 public:
  // Builds the window with the form at its defaults and the banner in the map view, and shows it.
  CorvFrame();
  ~CorvFrame() override;

  // Puts the defaults into the form's fields.
  void setDefaults();

  // A new MapParameters record from the form's current values. Throws corv::Error naming the
  // first number field that cannot be read.
  corv::MapParameters createParamDict();

  // Shows the SVG file `file` in the map view and repaints the window.
  // Throws corv::Error naming the file when it cannot be parsed; the view keeps its picture.
  void drawMap(const std::string& file);

  // The run proper for `p`, from the sector to the data file; throws corv::Error on failure.
  corv::RunResult createMap(const corv::MapParameters& p);

 private:
  void onResize(wxSizeEvent& event);
  void resetParameters(wxCommandEvent& event);
  void generateMap(wxCommandEvent& event);

  void buildButtons(wxWindow* mainPanel, wxBoxSizer* inputSizer);
  // Shows `shown` on the status line with `full` in its tool tip and on standard error.
  void showStatus(const std::string& shown, bool isError, const std::string& full);
  void showStatus(const std::string& text, bool isError) { showStatus(text, isError, text); }
  // `path` shortened in its middle to the status line's width.
  std::string fittedPath(const std::string& path) const;

  wxBoxSizer* mainSizer = nullptr;
  std::unique_ptr<CorvForm> form;
  wxStaticText* status = nullptr;
  CorvMapPanel* mapPanel = nullptr;
};
