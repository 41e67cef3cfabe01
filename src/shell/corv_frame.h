// The main window: the menu bar, the parameter form on the left, the map view on the right.
//
// "Generate Map", or Enter in any field of the form (and nowhere else), starts one generation
// (generateMap) on a worker thread and shows the new map when it is done; "Reset Values" puts the
// defaults back into the form. No run starts while a number field cannot be read. Each run draws
// from a random source of its own, seeded from the form's "Seed" or, when that is empty, anew;
// the status line gives the seed. While a run lasts the form is locked (its fields read-only,
// the rest disabled), its buttons and the menu commands that would start or change a run are
// disabled, the keyboard focus stays where it was, the window goes on repainting, and a run that
// lasts more than half a second shows its stage, a progress bar and "Cancel" in the window's
// status bar (status_strip.h), along its bottom edge; Escape cancels as "Cancel" does. A run never
// closes the window: its failure, an input data file that cannot be opened included, ends the
// run, keeps the form and the map view as they were, and is shown in red on the status line, in
// the status bar beside the progress; a good run says there how many systems it
// drew and the full paths of the files it wrote, a cancelled one that it was cancelled. Closing
// the window (Quit, Ctrl+W, the window manager) cancels the run under way and waits for it. An
// export (File > Export..., corv_frame_export.cpp) runs the same way, but locks neither the form
// nor the sector's editing: only what would start another task waits for it. The run's
// diagnostic lines go to standard output; the status line is also written to standard error
// ("error: " or "status: " first).
//
// The side beside the map view is a notebook of pages, each a task (side_pages.h): "Sector" (the
// form and its buttons, Ctrl+1), "System" (Ctrl+2: a find field, the details of the system
// selected in the map view with its jump routes, its name and notes) and "Route" (Ctrl+3); Ctrl+Tab
// and Ctrl+Shift+Tab go round them. Selecting a system fills the System page without showing it;
// a double click on a system, or Enter in the map view, shows it; Ctrl+F (find) and F2 (rename)
// show it from anywhere. Each page scrolls, up and down and sideways, when the window is too small
// for it, so that every control stays in reach at the smallest size the window allows; the wheel
// over a page scrolls it (wheel_scrolling.h), and Tab goes through the page shown and then to the
// map view. The status bar stays outside the pages, in sight whichever is shown. The View menu
// zooms (Ctrl++ or Ctrl+=, Ctrl+-, the keypad's too), fits and switches the view's layers (see
// map_controls.h for the mouse and keys of the view). The window opens as large as the screen's
// work area.
//
// The System page's name and notes are shell/edit/system_editor.h. The Route page holds "Route
// from here" and "Route to here" for the system selected, the same in the map view's context menu
// (both show the Route page), and the route's fields and itinerary (shell/route/route_panel.h);
// Ctrl+3 puts the keyboard in "From". Escape, when no run lasts, removes the route.
//
// The sector a run made or read is the game master's own to edit (corv_frame_document.cpp): the
// details pane's name field (F2) renames the selected system, its note fields hold the system's
// notes, Edit > Undo and Redo (Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z) take edits back and do them again,
// and File > Save and Save As... write the sector as a JSON document with its map and data file.
// The title names the document and marks unsaved edits (window_title.h); a command that would
// drop them asks first (unsaved_edits.h). File > Open loads a sector document or data file as a
// run does, through "Input Data Filename", a document with its own settings, map and data file
// (document_files.h, run/document_settings.h); File > New (Ctrl+N) leaves the document for a
// new sector. A run asks before it replaces the files of a document saved or opened here.
//
// The Factions page holds the Factions panel (shell/factions/factions_panel.h); the details'
// faction choice sets the selected system's faction, and a Shift drag on the map selects the
// systems the panel's "Assign selected systems" assigns (their count on the status line). The map
// view shows the territories of the document's factions as they are now, made again after every
// change of them on a thread of their own (View > Factions switches them), and names the territory
// under the cursor. A good run whose sector has factions says on the status line that its data file
// keeps none.
//
// The Systems page (Ctrl+5, also View > Systems, Ctrl+L) lists every system of the document
// (shell/systems/systems_panel.h), sorted and filtered as the user asks; a row chosen selects and
// centres its system on the map, the map's selection selects its row, and several rows chosen
// are the systems "Assign selected systems" assigns, as a Shift drag's are. The list follows
// every edit of names, notes and factions, undone or done again, in the next frame.
//
// The structure is edited too (corv_frame_structure.cpp): "Link to..." (the details, the map's
// context menu) waits for a click on the other system, Escape cancels it; "Unlink" (the details'
// route list) removes a route; "Add system here" (the context menu beside the systems) asks for
// the new system in a small form; Delete deletes the system selected in the map view, or the rows
// selected in the systems list; the System page's editor moves a system and changes its stars.
// Each is an undoable step; the map is laid out again from the edited sector at once, and the
// details, the list, the route's network and the territories follow.
//
// The frame's parts, one file each, and who calls whom: the assembly (corv_frame.cpp) builds the
// pages and menus and wires every part in; the runs (corv_frame_runs.cpp) start, lock and end
// runs and File > Open, and make a good run's sector the document; the keys
// (corv_frame_keys.cpp); the document (corv_frame_document.cpp) edits, saves and asks before
// edits are dropped, and calls the factions and structure parts after an edit; the size and
// status (corv_frame_layout.cpp) call no other part: every part reports through showStatus there
// and shows the document's state through showDocumentState. The runs call the document, never
// the other way round: a save, which runs on the worker as a run does, gets the form's request
// and the locked worker through `worker`, hooks the assembly sets to runRequest and startLocked.
#pragma once

#include <wx/frame.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/generation_run.h"
#include "sector/sector_document.h"
#include "shell/edit/document_files.h"
#include "shell/edit/system_edits.h"
#include "shell/edit/unsaved_edits.h"
#include "shell/factions/areas_worker.h"
#include "shell/factions/faction_edits.h"
#include "shell/run/run_controller.h"
#include "shell/run/window_run.h"
#include "shell/sector/link_mode.h"

class CorvForm;
class FactionsPanel;
class DetailsPane;
class FindField;
class CorvMapPanel;
class RunProgressPanel;
class StatusStrip;
class SystemEditor;
class RouteEndButtons;
class RoutePanel;
class SidePages;
class SystemsPanel;
class wxBoxSizer;
class wxSizer;
class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxKeyEvent;
class wxSizeEvent;

// What "Generate Map" says while an export lasts.
inline constexpr const char* kWaitForExport =
    "An export is under way: a new map can be made once it ends (Cancel or Escape stops it)";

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
  // Shows the map a run read and painted, and repaints the window.
  void drawMap(corv::WindowRunOutput& run);

 private:
  void onResize(wxSizeEvent& event);
  void onEnter(wxCommandEvent& event);
  void onKey(wxKeyEvent& event);
  // The window's size before it is shown, within the work area of its screen; once it is shown,
  // fillWorkArea makes it as large as that area.
  void takeFirstSize(wxWindow* mainPanel);
  void fillWorkArea();
  wxRect workArea() const;
  // Gives the side pages the width of the widest when the window has room for it, less down to
  // their smallest width when it has not.
  void fitSide();
  void resetParameters(wxCommandEvent& event);
  void generateMap(wxCommandEvent& event);
  void onClose(wxCloseEvent& event);
  void runEnded(const corv::MapParameters& p, corv::WindowRunOutput& out,
                std::exception_ptr failure);
  // Disables, while a run lasts, every control and menu command that would start or change one.
  void setRunning(bool running);
  // The run the form asks for; throws corv::Error naming the first field that cannot be read.
  corv::RunRequest runRequest();
  // Runs `work` on the worker with the window locked (setRunning) while it lasts; `ended` runs
  // once it is unlocked again, with the diagnostic lines flushed.
  void startLocked(corv::RunController::WorkFn work, corv::RunController::FinishFn ended);
  // File > Open: asks about unsaved edits, then loads the file chosen as a run does.
  void openSector();
  // File > Export... (corv_frame_export.cpp): the last good run's sector or map, as edited, to a
  // file chosen in a save dialog, with the route shown unless the dialog leaves it out.
  void exportMap();
  void exportEnded(const std::string& path, std::exception_ptr failure);
  // While an export lasts, only what would start another worker is disabled.
  void setExporting(bool on);

  // The pages of the side, in their order.
  void buildSectorPage();
  // The side pages' shortcuts (Ctrl+number), in their order.
  static constexpr int kSectorPage = 1;
  static constexpr int kSystemPage = 2;
  static constexpr int kRoutePage = 3;
  static constexpr int kFactionsPage = 4;
  static constexpr int kSystemsPage = 5;
  void buildSystemPage();
  void buildRoutePage();
  void buildButtons(wxWindow* parent, wxSizer* inputSizer);
  void installMenus();
  // Centres and selects the system the find field names, or says on the status line that there
  // is none.
  void findSystem(const std::string& name);
  // Shows `shown` on the status line with `full` in its tool tip and on standard error.
  void showStatus(const std::string& shown, bool isError, const std::string& full);
  void showStatus(const std::string& text, bool isError) { showStatus(text, isError, text); }
  // `path` shortened in its middle to the status line's width.
  std::string fittedPath(const std::string& path) const;
  // The title and the Edit and File menus after the document or a run changed
  // (corv_frame_layout.cpp, with the status line).
  void showDocumentState();

  // The factions (corv_frame_factions.cpp): the Factions panel, the map's territories, and the
  // systems a Shift drag on the map selected.
  void buildFactionsPage();
  // The map shows the document's factions now; every list and choice of them follows.
  void factionsEdited();
  // Has the territories of the document's factions now made, on a thread of their own, for the
  // map view; `anew` drops those shown at once (another sector), else they stay until then.
  void showFactions(bool anew = false);
  void boxSelected(std::vector<std::size_t> systems);

  // The systems list (corv_frame_systems.cpp): the Systems page, listing the document's systems.
  void buildSystemsPage();
  // The list shows the document now (none: an empty list).
  void listSystems();

  // The structure edits (corv_frame_structure.cpp).
  bool canEditStructure() const;
  void startLink(std::size_t system);
  // The map view waits for no link any more.
  void endLink();
  // A click on the map while "Link to..." waits: true when it took the click.
  bool linkClicked(std::optional<std::size_t> system);
  void unlinkRoute(std::size_t system, std::size_t end);
  void addSystemAt(std::int64_t x, std::int64_t y);
  void deleteSystems(std::vector<std::size_t> systems);
  // Lays the map out again from the document after its structure changed, with `selected`
  // selected, and has everything that names systems by index follow.
  void structureEdited(std::optional<std::size_t> selected);

  // The edited sector (corv_frame_document.cpp).
  void buildEditor(wxWindow* parent, wxSizer* inputSizer);
  void installDocumentCommands();
  // Starts a run from the form; `opening` loads "Input Data Filename" as File > Open does.
  void startRun(bool opening);
  // Makes the sector of a good run the edited one, saved under `path` (empty: not yet), drawing
  // the stars of the systems it adds from a stream seeded with `drawSeed`.
  void openDocument(std::shared_ptr<const corv::KeptSector> sector, std::string path,
                    std::uint64_t drawSeed = 0);
  void systemEdited(std::size_t system, bool renamed);
  // Shows system `system`'s name from the document on the map, in the details and in find.
  void showName(std::size_t system);
  // Shows the name of `system` first where names crowd, once it has notes.
  void showNoted(std::size_t system);
  void undoEdit(bool redo);
  // Asks what to do with unsaved edits before `command`; runs `goOn` now, after a good save, or
  // never (Cancel).
  void askBeforeDropping(corv::DroppingCommand command, std::function<void()> goOn);
  // Saves to the document's path, or (`chooseName` or none yet) to one chosen in a save dialog;
  // `then` runs once the save succeeded.
  void saveDocument(bool chooseName, std::function<void()> then = {});
  void saveEnded(const std::string& path, std::exception_ptr failure, std::function<void()> then);
  // Fills the form from the sector document in "Input Data Filename": its own settings and its
  // own map and data file as the outputs. False, with the reason on the status line, when its
  // parameters cannot be used.
  bool takeDocumentSettings();
  // File > New: no document, an empty "Input Data Filename".
  void newSector();
  // Whether the run `request` may go on: it replaces no file of a document saved or opened
  // here, or the user agreed to that.
  bool mayReplaceDocumentFiles(const corv::RunRequest& request);

  wxBoxSizer* mainSizer = nullptr;
  SidePages* pages = nullptr;
  int besideSide = 0;  // the width the window needs besides the side pages' own
  // The side's smallest size: narrower or lower than a page, the page scrolls.
  static constexpr int kSideMinWidth = 300;
  static constexpr int kSideMinHeight = 150;
  std::unique_ptr<CorvForm> form;
  StatusStrip* statusStrip = nullptr;
  wxButton* generateButton = nullptr;
  wxButton* resetButton = nullptr;
  wxWindow* focusBefore = nullptr;  // where the keyboard focus was when the run started
  RunProgressPanel* progress = nullptr;
  CorvMapPanel* mapPanel = nullptr;
  FindField* findField = nullptr;
  DetailsPane* details = nullptr;
  RouteEndButtons* routeEnds = nullptr;
  RoutePanel* routePanel = nullptr;
  corv::RunController runs;
  // What the document part asks of the runs part (see the top of this file).
  struct WorkerHooks {
    std::function<corv::RunRequest()> request;  // runRequest
    std::function<void(corv::RunController::WorkFn, corv::RunController::FinishFn)>
        start;  // startLocked
  };
  const WorkerHooks worker;
  std::unique_ptr<corv::SectorDocument> document;  // the last good run's sector, edited
  std::string documentPath;           // where the document is saved; empty when it is not yet
  std::string runDocument;            // the document the run under way opens, if any
  corv::KeptDocuments keptDocuments;  // whose files a run replaces only when the user agrees
  corv::SystemEdits edits;
  corv::LinkMode linkMode;
  // The document's sector as the map shows it once its structure was edited (its places are
  // what the territories are made on); null while the map shows the run's sector.
  std::shared_ptr<const corv::KeptSector> laidOut;
  SystemEditor* editor = nullptr;
  corv::FactionEdits factionEdits;
  FactionsPanel* factionsPanel = nullptr;
  SystemsPanel* systemsPanel = nullptr;
  std::unique_ptr<corv::AreasWorker> areasWorker;  // the territories the map view shows
  bool closing = false;                            // the window closes without asking again
  bool busy = false;                               // a run or a save is under way
  bool exporting = false;       // an export is under way; the sector stays editable
  bool filledWorkArea = false;  // the first size after the window was shown is taken
};
