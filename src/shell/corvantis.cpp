#include "shell/corvantis.h"

#include <clocale>

#include "shell/corv_frame.h"

wxIMPLEMENT_APP(Corvantis);

bool Corvantis::OnInit() {
  // The toolkit takes the user's locale; the files a run writes use '.' as decimal point whatever
  // it is.
  std::setlocale(LC_NUMERIC, "C");
  // The frame shows itself; the toolkit owns it and the event loop ends when it is closed.
  new CorvFrame();
  return true;
}
