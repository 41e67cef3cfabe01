#include "shell/corv_menu_bar.h"

#include <wx/aboutdlg.h>
#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <vector>

namespace {

// One command of a menu: its label with the shortcut after a tab, its help text and what it
// does. A row without a label is a separator.
struct MenuRow {
  int id;
  const char* label;
  const char* help;
  std::function<void()> run;
};

wxMenu* menuOf(wxFrame& frame, const std::vector<MenuRow>& rows) {
  auto* menu = new wxMenu;
  for (const MenuRow& row : rows) {
    if (row.label == nullptr) {
      menu->AppendSeparator();
      continue;
    }
    menu->Append(row.id, row.label, row.help);
    const std::function<void()> run = row.run;
    frame.Bind(
        wxEVT_MENU, [run](wxCommandEvent&) { run(); }, row.id);
  }
  return menu;
}

void showAbout(wxFrame& frame) {
  wxAboutDialogInfo info;
  info.SetName("Corvantis");
  info.SetVersion(CORV_VERSION);
  info.SetDescription("Random star-sector maps for science-fiction game settings.");
  info.SetLicence("MIT");
  wxAboutBox(info, &frame);
}

}  // namespace

void installMenuBar(wxFrame& frame, const CorvMenuCommands& commands) {
  const auto close = [&frame] { frame.Close(); };
  const std::vector<MenuRow> file = {
      {wxID_OPEN, "&Open Sector...\tCtrl+O", "Choose a sector data file to load",
       commands.openSector},
      {wxID_SAVEAS, "&Export...\tCtrl+E", "Export the last map as JSON, CSV, PDF or PNG",
       commands.exportMap},
      {wxID_SEPARATOR, nullptr, nullptr, {}},
      {wxID_EXIT, "&Quit\tCtrl+Q", "End the program", close},
  };
  const std::vector<MenuRow> help = {
      {wxID_ABOUT, "&About", "Version and licence", [&frame] { showAbout(frame); }},
  };
  auto* bar = new wxMenuBar;
  bar->Append(menuOf(frame, file), "&File");
  bar->Append(menuOf(frame, help), "&Help");
  frame.SetMenuBar(bar);

  // Ctrl+W has no menu row of its own: with one window, closing it is quitting.
  wxAcceleratorEntry closeKey(wxACCEL_CTRL, 'W', wxID_CLOSE);
  frame.SetAcceleratorTable(wxAcceleratorTable(1, &closeKey));
  frame.Bind(
      wxEVT_MENU, [close](wxCommandEvent&) { close(); }, wxID_CLOSE);
}

void enableRunCommands(wxFrame& frame, bool enabled) {
  frame.GetMenuBar()->Enable(wxID_OPEN, enabled);
  frame.GetMenuBar()->Enable(wxID_SAVEAS, enabled);
}
