// The start-up module: the toolkit's application object, which builds the window and holds the
// random source that every run of this process draws from.
#pragma once

#include <wx/app.h>

#include "stars/random_source.h"

class Corvantis : public wxApp {
 public:
  // Builds and shows the main window. Command-line arguments are not read.
  bool OnInit() override;

  // Seeded once, from the system's entropy, when the process starts; never reseeded.
  corv::RandomSource& random() { return random_; }

 private:
  corv::MersenneSource random_{corv::MersenneSource::entropySeed()};
};

wxDECLARE_APP(Corvantis);
