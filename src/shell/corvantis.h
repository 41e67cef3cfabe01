// The start-up module: the toolkit's application object, which builds the window.
#pragma once

#include <wx/app.h>

class Corvantis : public wxApp {
 public:
  // Builds and shows the main window. Command-line arguments are not read.
  bool OnInit() override;
};

wxDECLARE_APP(Corvantis);
