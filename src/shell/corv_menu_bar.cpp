/*
 * Builds the frame's menus from tables of rows and routes each choice to a function the caller
 * supplied. installMenuBar fills the tables, and menuOf turns each into a menu and binds a handler
 * on the frame for each command's id. The handlers hold copies of the functions, so neither the
 * tables nor the commands passed in need to outlive the call.
 */
#include "shell/corv_menu_bar.h"

#include <wx/aboutdlg.h>
#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <vector>

#include "shell/program_icon.h"

namespace {

// One command of a menu: its label with the shortcut after a tab, its help text and what it
// does. A row without a label is a separator; a row with `toggle` is a check item, checked at
// first, that hands its new state to `toggle`.
struct MenuRow {
  int id;
  const char* label;
  const char* help;
  std::function<void()> run;
  // Takes precedence over `run`, which check items leave empty.
  std::function<void(bool checked)> toggle{};
};

// Starts above wxID_HIGHEST so that these ids cannot clash with the stock ones the other rows use,
// such as wxID_OPEN.
enum : int {
  kIdGrid = wxID_HIGHEST + 1,
  kIdJumps,
  kIdDistances,
  kIdNames,
  kIdZLabels,
  kIdFactions,
  kIdSystems,
};

// Handlers are bound on the frame by id alone, so an id may stand in one row only across all the
// menus; with two, the handler bound last would take both.
wxMenu* menuOf(wxFrame& frame, const std::vector<MenuRow>& rows) {
  auto* menu = new wxMenu;
  for (const MenuRow& row : rows) {
    if (row.label == nullptr) {
      menu->AppendSeparator();
      continue;
    }
    if (row.toggle) {
      // Check(true) sends no event, so `toggle` is not called for the first state: the layers have
      // to start out shown for the ticks to be true.
      menu->AppendCheckItem(row.id, row.label, row.help)->Check(true);
      const std::function<void(bool)> toggle = row.toggle;
      frame.Bind(
          wxEVT_MENU, [toggle](wxCommandEvent& event) { toggle(event.IsChecked()); }, row.id);
      continue;
    }
    menu->Append(row.id, row.label, row.help);
    const std::function<void()> run = row.run;
    frame.Bind(
        wxEVT_MENU,
        [run](wxCommandEvent&) {
          // A command the caller left unset does nothing; calling an empty std::function would
          // throw.
          if (run) run();
        },
        row.id);
  }
  return menu;
}

void showAbout(wxFrame& frame) {
  wxAboutDialogInfo info;
  info.SetName("Corvantis");
  info.SetVersion(CORV_VERSION);
  info.SetDescription("Random star-sector maps for science-fiction game settings.");
  info.SetLicence("MIT");
  // Without an icon of its own the box shows the theme's missing-image icon.
  info.SetIcon(corv::programIcon(64));
  wxAboutBox(info, &frame);
}

}  // namespace

void installMenuBar(wxFrame& frame, const CorvMenuCommands& commands) {
  // Close() sends a close event, so Quit and Ctrl+W pass through the frame's own close handler,
  // which can veto them, as CorvFrame::onClose does while unsaved edits are asked about.
  const auto close = [&frame] { frame.Close(); };
  const std::vector<MenuRow> file = {
      {wxID_OPEN, "&Open Sector...\tCtrl+O", "Choose a sector data file to load",
       commands.openSector},
      {wxID_SAVEAS, "&Export...\tCtrl+E", "Export the last map as JSON, CSV, PDF or PNG",
       commands.exportMap},
      {wxID_SEPARATOR, nullptr, nullptr, {}},
      {wxID_EXIT, "&Quit\tCtrl+Q", "End the program", close},
  };
  const auto layer = [&commands](ViewLayer which) {
    // showLayer is copied into each handler, since `commands` is a reference that may be gone by
    // the time an item is clicked.
    return [show = commands.showLayer, which](bool shown) {
      if (show) show(which, shown);
    };
  };
  const std::vector<MenuRow> view = {
      {wxID_FIND, "&Find System...\tCtrl+F", "Find a system of the map by its name", commands.find},
      {kIdSystems, "&Systems\tCtrl+L", "List, sort and filter the sector's systems",
       commands.systems},
      {wxID_ZOOM_IN, "Zoom &In\tCtrl++", "Zoom in about the cursor", commands.zoomIn},
      {wxID_ZOOM_OUT, "Zoom &Out\tCtrl+-", "Zoom out about the cursor", commands.zoomOut},
      {wxID_ZOOM_FIT, "&Fit to View", "Show the whole map (Home in the map view)", commands.fit},
      {wxID_SEPARATOR, nullptr, nullptr, {}},
      {kIdGrid, "&Grid", "Show the hex grid", {}, layer(ViewLayer::kGrid)},
      {kIdJumps, "&Jump Lines", "Show the jump routes", {}, layer(ViewLayer::kJumps)},
      {kIdDistances, "&Distances", "Show the jump distances", {}, layer(ViewLayer::kDistances)},
      {kIdNames, "&Names", "Show the system names", {}, layer(ViewLayer::kNames)},
      {kIdZLabels, "&Z Labels", "Show the z coordinates", {}, layer(ViewLayer::kZLabels)},
      {kIdFactions,
       "F&actions",
       "Show the factions' territories and borders",
       {},
       layer(ViewLayer::kFactions)},
  };
  const std::vector<MenuRow> help = {
      {wxID_ABOUT, "&About", "Version and licence", [&frame] { showAbout(frame); }},
  };
  auto* bar = new wxMenuBar;
  bar->Append(menuOf(frame, file), "&File");
  bar->Append(menuOf(frame, view), "&View");
  bar->Append(menuOf(frame, help), "&Help");
  frame.SetMenuBar(bar);

  // Ctrl+W has no menu row of its own: with one window, closing it is quitting.
  wxAcceleratorEntry closeKey(wxACCEL_CTRL, 'W', wxID_CLOSE);
  frame.SetAcceleratorTable(wxAcceleratorTable(1, &closeKey));
  // The accelerator arrives as a menu event with the id wxID_CLOSE, so it is bound just as a menu
  // row would be.
  frame.Bind(
      wxEVT_MENU, [close](wxCommandEvent&) { close(); }, wxID_CLOSE);
}

// Needs installMenuBar to have run, as GetMenuBar() gives null before that. CorvFrame::setRunning
// passes false when a run begins and true when it ends.
void enableRunCommands(wxFrame& frame, bool enabled) {
  frame.GetMenuBar()->Enable(wxID_OPEN, enabled);
  frame.GetMenuBar()->Enable(wxID_SAVEAS, enabled);
}
