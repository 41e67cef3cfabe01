#include "shell/corv_frame.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <utility>

#include "common/error.h"
#include "common/terminal_text.h"
#include "run/form_values.h"
#include "shell/corv_menu_bar.h"
#include "shell/corvantis.h"
#include "shell/edit/document_name.h"
#include "shell/edit/system_editor.h"
#include "shell/factions/factions_panel.h"
#include "shell/form/corv_form.h"
#include "shell/native_widgets.h"
#include "shell/program_icon.h"
#include "shell/route/route_end_buttons.h"
#include "shell/route/route_panel.h"
#include "shell/run/run_progress_panel.h"
#include "shell/run/run_report.h"
#include "shell/side_pages.h"
#include "shell/status_strip.h"
#include "shell/systems/systems_panel.h"
#include "shell/view/corv_map_panel.h"
#include "shell/view/details_pane.h"
#include "shell/view/find_field.h"
#include "shell/view/map_menu.h"

namespace {

// What a window manager's frame takes around the window, at most, before the window is shown.
const wxSize kFrameAllowance(16, 80);

// The side's smallest size: narrower or lower than a page, the page scrolls.
constexpr int kSideMinWidth = 300;
constexpr int kSideMinHeight = 150;

// The status line's own line breaks stay; whatever else a name brings is escaped.
std::string terminalSafeLines(const std::string& text) {
  std::string safe;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n');; end = text.find('\n', start)) {
    safe += corv::terminalSafe(std::string_view(text).substr(start, end - start));
    if (end == std::string::npos) return safe;
    safe += '\n';
    start = end + 1;
  }
}

}  // namespace

CorvFrame::CorvFrame()
    : wxFrame(nullptr, wxID_ANY, "Corvantis"),
      runs([this](std::function<void()> fn) { CallAfter(std::move(fn)); }) {
  SetIcons(corv::programIcons());
  auto* mainPanel = new wxPanel(this);
  mainSizer = new wxBoxSizer(wxHORIZONTAL);
  // The side's pages scroll, so that the window fits small screens with every control in reach:
  // Tab, the wheel or the scroll bars bring a control out of sight into view.
  pages = new SidePages(mainPanel);
  mainSizer->Add(pages, 0, wxALL | wxEXPAND, 5);

  auto* mapSizer = new wxFlexGridSizer(1, 1, 0, 0);
  mapSizer->AddGrowableCol(0);
  mapSizer->AddGrowableRow(0);
  mapSizer->SetFlexibleDirection(wxBOTH);
  mapPanel = new CorvMapPanel(mainPanel);
  mapSizer->Add(mapPanel, 1, wxALL | wxEXPAND, 5);
  // The status line, the progress and "Cancel" below both, outside the pages.
  statusStrip = new StatusStrip(
      mainPanel, [this] { return runs.progress(); }, [this] { runs.cancel(); });
  progress = &statusStrip->progress();
  buildSectorPage();
  buildSystemPage();
  buildRoutePage();
  buildFactionsPage();
  buildSystemsPage();
  installMenus();
  mainSizer->Add(mapSizer, 1, wxALL | wxEXPAND, 5);
  auto* windowSizer = new wxBoxSizer(wxVERTICAL);
  windowSizer->Add(mainSizer, 1, wxEXPAND);
  windowSizer->Add(statusStrip, 0, wxEXPAND);
  // Tab goes from the page shown on to the map view.
  mapPanel->MoveAfterInTabOrder(pages);

  pages->SetMinSize(wxSize(kSideMinWidth, kSideMinHeight));
  besideSide = mainSizer->GetMinSize().x - kSideMinWidth;
  windowSizer->SetSizeHints(this);
  mainPanel->SetSizer(windowSizer);
  takeFirstSize(mainPanel);
  Bind(wxEVT_SIZE, &CorvFrame::onResize, this);
  Bind(wxEVT_TEXT_ENTER, &CorvFrame::onEnter, this);
  Bind(wxEVT_CHAR_HOOK, &CorvFrame::onKey, this);
  Bind(wxEVT_CLOSE_WINDOW, &CorvFrame::onClose, this);
  Show();
  // After the first paint the window manager's frame is known, and the window can take the
  // whole work area, frame included.
  mainPanel->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    event.Skip();
    if (filledWorkArea) return;
    filledWorkArea = true;
    CallAfter([this] { fillWorkArea(); });
  });
  // The focus starts on the first number field, past the "Names" row above it.
  form->focusFirstField();
  if (!mapPanel->bannerProblem().empty()) showStatus(mapPanel->bannerProblem(), true);
}

CorvFrame::~CorvFrame() {
  // The controls go first: the editor's fields hear focus changes while they are destroyed, and
  // their handlers use the document and its edits, which are this frame's.
  DestroyChildren();
}

void CorvFrame::takeFirstSize(wxWindow* mainPanel) {
  // Within the work area of the screen it opens on, short of it by what a window manager's frame
  // may take: the frame is not known before the window is shown, and a window given more than
  // the area the frame leaves is squeezed below its contents' size.
  const wxRect area = workArea();
  SetClientSize(area.GetSize() - kFrameAllowance);
  Move(area.GetPosition());
  fitSide();
  mainPanel->SetSize(GetClientSize());
  mainPanel->Layout();
}

void CorvFrame::fillWorkArea() {
  // The window, frame included, as large as the work area of its screen (the screen less the
  // desktop's panels).
  SetSize(workArea());
}

wxRect CorvFrame::workArea() const {
  const int display = wxDisplay::GetFromWindow(this);
  return wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
}

void CorvFrame::fitSide() {
  const int best = std::max(kSideMinWidth, pages->wholeSize().x);
  const int width = std::clamp(GetClientSize().x - besideSide, kSideMinWidth, best);
  // The panel lays itself out when the frame's resize reaches it.
  pages->SetMinSize(wxSize(width, kSideMinHeight));
}

void CorvFrame::buildSectorPage() {
  wxScrolledWindow* page = pages->newPage();
  form = std::make_unique<CorvForm>(page);
  page->GetSizer()->Add(form->sizer(), 0, wxEXPAND);
  buildButtons(page, page->GetSizer());
  pages->addSidePage("Sector", kSectorPage, page, [this] { form->focusFirstField(); });
}

void CorvFrame::buildButtons(wxWindow* parent, wxSizer* inputSizer) {
  auto* btnSizer = new wxBoxSizer(wxHORIZONTAL);
  // No default button: Enter starts a run from the form's fields alone (onEnter).
  generateButton = new wxButton(parent, wxID_ANY, "Generate Map");
  generateButton->Bind(wxEVT_BUTTON, &CorvFrame::generateMap, this);
  btnSizer->Add(generateButton, 0, wxALL, 5);
  resetButton = new wxButton(parent, wxID_ANY, "Reset Values");
  resetButton->Bind(wxEVT_BUTTON, &CorvFrame::resetParameters, this);
  btnSizer->Add(resetButton, 0, wxALL, 5);
  inputSizer->Add(btnSizer, 0, wxALL | wxCENTER, 5);
}

void CorvFrame::buildSystemPage() {
  wxScrolledWindow* page = pages->newPage();
  wxSizer* sizer = page->GetSizer();
  findField = new FindField(page, [this](const std::string& name) { findSystem(name); });
  sizer->Add(findField, 0, wxALL | wxEXPAND, 5);
  details = new DetailsPane(
      page, [this](std::size_t end) { mapPanel->selectAndCentre(end); },
      {.linkTo = [this](std::size_t system) { startLink(system); },
       .unlink = [this](std::size_t system, std::size_t end) { unlinkRoute(system, end); }});
  // The page's height beyond its smallest goes to the system's jump routes.
  sizer->Add(details, 1, wxALL | wxEXPAND, 5);
  buildEditor(page, sizer);
  pages->addSidePage("System", kSystemPage, page, [this] { findField->focus(); });
  // Selecting fills the page and leaves the user on theirs; opening the system shows the page.
  mapPanel->setSelectionListener([this](std::optional<std::size_t> system) {
    const auto& shown = mapPanel->sceneView().scene();
    details->show(shown ? shown->scene.get() : nullptr, system);
    if (routeEnds != nullptr) routeEnds->setSystem(system);
    edits.select(system);
    editor->showSelected();
    systemsPanel->selectSystem(system);
  });
  mapPanel->setOpenListener([this](std::size_t) { pages->revealPage(kSystemPage); });
}

void CorvFrame::buildRoutePage() {
  wxScrolledWindow* page = pages->newPage();
  wxSizer* sizer = page->GetSizer();
  routePanel = new RoutePanel(
      page,
      {.show = [this](const std::vector<corv::Point>* points) { mapPanel->setRoute(points); },
       .goTo = [this](std::size_t system) { mapPanel->selectAndCentre(system); },
       .status = [this](const std::string& text, bool isError) { showStatus(text, isError); }});
  const auto routeFrom = [this](std::size_t system) {
    pages->revealPage(kRoutePage);
    routePanel->routeFrom(system);
  };
  const auto routeTo = [this](std::size_t system) {
    pages->revealPage(kRoutePage);
    routePanel->routeTo(system);
  };
  routeEnds = new RouteEndButtons(page, routeFrom, routeTo);
  // The buttons above the fields, in sight and in Tab order.
  routeEnds->MoveBeforeInTabOrder(routePanel);
  sizer->Add(routeEnds, 0, wxALL | wxEXPAND, 5);
  // The page's height beyond its smallest goes to the itinerary.
  sizer->Add(routePanel, 1, wxALL | wxEXPAND, 5);
  pages->addSidePage("Route", kRoutePage, page, [this] { routePanel->focusFrom(); });
  bindMapMenu(*mapPanel, {.routeFrom = routeFrom,
                          .routeTo = routeTo,
                          .clear = [this] { routePanel->clear(); },
                          .canClear = [this] { return routePanel->active(); },
                          .linkTo = [this](std::size_t system) { startLink(system); },
                          .deleteSystem = [this](std::size_t system) { deleteSystems({system}); },
                          .addHere = [this](std::int64_t x, std::int64_t y) { addSystemAt(x, y); },
                          .canEdit = [this] { return canEditStructure(); }});
  mapPanel->setClickFilter(
      [this](std::optional<std::size_t> system) { return linkClicked(system); });
  mapPanel->setDeleteListener([this](std::size_t system) { deleteSystems({system}); });
}

void CorvFrame::installMenus() {
  installMenuBar(*this, {
                            .openSector =
                                [this] {
                                  if (!runs.running()) openSector();
                                },
                            .exportMap =
                                [this] {
                                  if (!runs.running()) exportMap();
                                },
                            .find = [this] { pages->showPage(kSystemPage); },
                            .systems = [this] { pages->showPage(kSystemsPage); },
                            .zoomIn = [this] { mapPanel->zoomStep(true); },
                            .zoomOut = [this] { mapPanel->zoomStep(false); },
                            .fit = [this] { mapPanel->fit(); },
                            .showLayer =
                                [this](ViewLayer layer, bool shown) {
                                  corv::PaintLayers layers = mapPanel->layers();
                                  switch (layer) {
                                    case ViewLayer::kGrid:
                                      layers.grid = shown;
                                      break;
                                    case ViewLayer::kJumps:
                                      layers.jumps = shown;
                                      break;
                                    case ViewLayer::kDistances:
                                      layers.distances = shown;
                                      break;
                                    case ViewLayer::kNames:
                                      layers.names = shown;
                                      break;
                                    case ViewLayer::kZLabels:
                                      layers.zLabels = shown;
                                      break;
                                    case ViewLayer::kFactions:
                                      layers.factions = shown;
                                      break;
                                  }
                                  mapPanel->setLayers(layers);
                                },
                        });
  installDocumentCommands();
}

void CorvFrame::onEnter(wxCommandEvent& event) {
  // Enter starts a run from the form's own fields alone; the find field handles its own.
  if (form->isField(event.GetEventObject())) generateMap(event);
}

void CorvFrame::onKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  const bool ctrl = modifiers == wxMOD_CONTROL || modifiers == (wxMOD_CONTROL | wxMOD_SHIFT);
  if (key == WXK_ESCAPE && modifiers == wxMOD_NONE && runs.running()) {
    progress->cancelRun();
  } else if (key == WXK_ESCAPE && modifiers == wxMOD_NONE && linkMode.waiting()) {
    endLink();
    showStatus("No route was linked", false);
  } else if (key == WXK_ESCAPE && modifiers == wxMOD_NONE && routePanel->completing()) {
    // The list of a route field's completions closes; the route and its ends stay.
    routePanel->closeCompletions();
    event.Skip();
  } else if (key == WXK_ESCAPE && modifiers == wxMOD_NONE && routePanel->active()) {
    // The route goes; whatever else Escape does where the focus is still happens.
    routePanel->clear();
    event.Skip();
  } else if (key == WXK_F2 && modifiers == wxMOD_NONE) {
    pages->revealPage(kSystemPage);
    editor->focusName();
  } else if (modifiers == (wxMOD_CONTROL | wxMOD_SHIFT) && (key == 'Z' || key == 'z')) {
    if (!busy && document && document->canRedo()) undoEdit(true);
  } else if (modifiers == wxMOD_CONTROL && (key == 'F' || key == 'f')) {
    // Before any control: a list of the toolkit's would take it for its own search.
    pages->showPage(kSystemPage);
  } else if (pages->handleKey(event)) {
    // A page shown, before a control takes Ctrl+Tab for its own.
  } else if (ctrl && (key == '=' || key == '+' || key == WXK_NUMPAD_ADD)) {
    mapPanel->zoomStep(true);
  } else if (ctrl && (key == '-' || key == WXK_NUMPAD_SUBTRACT)) {
    mapPanel->zoomStep(false);
  } else {
    event.Skip();
  }
}

void CorvFrame::findSystem(const std::string& name) {
  const auto& shown = mapPanel->sceneView().scene();
  const std::optional<std::size_t> found =
      shown ? shown->finder.find(name) : std::optional<std::size_t>();
  findField->found(found);
  if (!found) {
    showStatus(shown ? "No system named \"" + name + "\" on the map"
                     : std::string("No map to search: generate one first"),
               true);
    return;
  }
  mapPanel->selectAndCentre(*found);
  showStatus("Found " + std::string(shown->scene->name(*found)), false);
}

void CorvFrame::setDefaults() {
  form->setDefaults();
}

corv::MapParameters CorvFrame::createParamDict() {
  return corv::createParamDict(form->values());
}

void CorvFrame::drawMap(const std::string& file) {
  mapPanel->setMap(file);
  mainSizer->Layout();
  Update();
  Refresh();
}

corv::RunRequest CorvFrame::runRequest() {
  const corv::FormValues values = form->values();
  corv::RunRequest request;
  request.params = corv::createParamDict(values);
  request.inDataName = form->inDataName();
  request.fitToLoaded = values.fitToLoaded;
  request.mapLabel = "\"Output Map Filename\"";
  request.dataLabel = "\"Output Data Filename\"";
  request.inputLabel = "\"Input Data Filename\"";
  request.namesLabel = "the file of \"Names\"";
  request.keepScene = true;
  request.keepSector = true;
  request.naming = form->naming();
  request.factionCount = form->factionCount();
  return request;
}

void CorvFrame::drawMap(corv::WindowRunOutput& run) {
  if (run.scene) {
    mapPanel->showScene(std::move(run.scene));
  } else {
    mapPanel->showPicture(std::move(run.picture), std::move(run.image), run.key);
  }
  mainSizer->Layout();
  Update();
  Refresh();
}

void CorvFrame::generateMap(wxCommandEvent&) {
  if (exporting) {
    showStatus(kWaitForExport, true);
    return;
  }
  if (runs.running()) return;
  askBeforeDropping(corv::DroppingCommand::kGenerate, [this] { startRun(false); });
}

void CorvFrame::startRun(bool opening) {
  if (runs.running()) return;
  corv::RunRequest request;
  std::optional<std::uint64_t> chosenSeed;
  try {
    request = runRequest();
    // Opening keeps the file's names and factions, whatever the "Names" and "Factions" rows say.
    if (opening) {
      request.naming = {};
      request.factionCount = 0;
    }
    if (request.factionCount > 0 && !request.inDataName.empty()) {
      throw corv::Error(corv::Error::Kind::kInvalidValue,
                        "\"Factions\" makes factions for a new sector only: choose None to load "
                        "\"Input Data Filename\", or empty it (File > New) for a new sector");
    }
    chosenSeed = form->seed();
  } catch (const std::exception& e) {
    showStatus(corv::describeFailure(e), true);
    return;
  }
  if (!mayReplaceDocumentFiles(request)) return;
  const corv::ViewArea area = mapPanel->area();
  // Each run draws from a source of its own, seeded from "Seed" or anew, so that the seed the
  // status line gives makes the same sector again.
  const std::uint64_t seed = chosenSeed ? *chosenSeed : corv::MersenneSource::entropySeed();
  auto random = std::make_shared<corv::MersenneSource>(seed);
  auto out = std::make_shared<corv::WindowRunOutput>();
  if (request.inDataName.empty()) out->seed = seed;
  request.naming.seed = corv::namesSeed(seed);
  request.factionSeed = corv::factionsSeed(seed);
  runDocument = corv::isSectorDocumentName(request.inDataName) ? request.inDataName : "";
  const corv::MapParameters p = request.params;
  setRunning(true);
  runs.start(
      [request = std::move(request), area, out, random](const corv::StageProgressFn& report) {
        corv::runForWindow(request, *random, std::cout, area, report, *out);
      },
      [this, p, out](std::exception_ptr failure) { runEnded(p, *out, failure); });
}

void CorvFrame::runEnded(const corv::MapParameters& p, corv::WindowRunOutput& out,
                         std::exception_ptr failure) {
  std::cout.flush();
  setRunning(false);
  // Whatever ends a run, the window stays open with the form and, unless the run got as far as
  // a picture, the map it had.
  if (!failure) {
    drawMap(out);
    details->show(nullptr, std::nullopt);
    routeEnds->setSystem(std::nullopt);
    routePanel->setMap(out.result.sector, mapPanel->sceneView().scene());
    // A new sector's additions draw from its seed; a sector read has none, and draws from 0's.
    openDocument(out.result.sector, runDocument, corv::documentDrawSeed(out.seed.value_or(0)));
    if (!runDocument.empty()) keptDocuments.keep(runDocument);
  }
  // The view holds the scene now; the run's own reference would keep a replaced one alive.
  out.result.scene.reset();
  out.scene.reset();
#if defined(__GLIBC__)
  // The replaced map's memory, freed mostly in the worker's arena, would otherwise stay with the
  // process: a smaller map after a large one gives it back.
  malloc_trim(0);
#endif
  const auto fitted = [this](const std::string& path) { return fittedPath(path); };
  const corv::RunStatus shown = corv::describeOutcome(out, p, failure, fitted);
  // After a sector loaded, what Enter would do now: load it again, or make a new one.
  // A data file without the sector's factions is said first: the status line shows four lines.
  std::string hint;
  if (!failure && document && !document->factions().empty())
    hint.append("\n").append(corv::kDataFileKeepsNoFactions);
  if (!failure && !form->inDataName().empty())
    hint.append("\n").append(corv::enterHint(form->inDataName()));
  showStatus(shown.text + hint, shown.isError, corv::describeOutcome(out, p, failure).text + hint);
}

void CorvFrame::setRunning(bool running) {
  // The map view, the find field and the details go on showing the map on screen; the form keeps
  // the keyboard focus where it was, so that a second Enter does nothing and Escape cancels.
  if (running) focusBefore = FindFocus();
  busy = running;
  form->lock(running);
  generateButton->Enable(!running);
  resetButton->Enable(!running);
  enableRunCommands(*this, !running);
  editor->lock(running);
  details->lock(running);
  if (running) endLink();
  factionsPanel->lock(running);
  showDocumentState();
  if (running) {
    if (focusBefore == generateButton || focusBefore == resetButton) form->focusFirstField();
    progress->runStarted();
    return;
  }
  progress->runEnded();
  // Back where it was before the run, unless the user has moved it since.
  wxWindow* now = FindFocus();
  if (focusBefore != nullptr && (now == nullptr || form->isField(now)) &&
      (focusBefore == generateButton || focusBefore == resetButton || form->isField(focusBefore))) {
    focusBefore->SetFocus();
  }
}

void CorvFrame::onClose(wxCloseEvent& event) {
  // An export stops at once, as "Cancel" stops it, before unsaved edits are asked about.
  if (exporting) {
    runs.stop();
    exportEnded({}, std::make_exception_ptr(corv::Error(corv::Error::Kind::kCancelled, "")));
  }
  // Unsaved edits are asked about first; a save under way is waited for.
  if (event.CanVeto() && !closing && document && document->modified()) {
    event.Veto();
    askBeforeDropping(corv::DroppingCommand::kClose, [this] {
      closing = true;
      Close();
    });
    return;
  }
  // The run stops at its next progress report, which removes whatever it had begun to write.
  runs.stop();
  event.Skip();
}

void CorvFrame::resetParameters(wxCommandEvent&) {
  setDefaults();
}

void CorvFrame::onResize(wxSizeEvent& event) {
  fitSide();
  Update();
  Refresh();
  event.Skip();
}

void CorvFrame::showStatus(const std::string& shown, bool isError, const std::string& full) {
  std::cerr << (isError ? "error: " : "status: ") << terminalSafeLines(full) << std::endl;
  statusStrip->show(shown, isError, full);
}

std::string CorvFrame::fittedPath(const std::string& path) const {
  return statusStrip->fittedPath(path);
}
