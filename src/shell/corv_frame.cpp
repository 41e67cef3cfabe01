// The main window's assembly: the side pages, the map view, the status bar and the menus, built
// and wired to the other parts of the frame, and what the map view shows.
#include "shell/corv_frame.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <memory>
#include <utility>

#include "run/form_values.h"
#include "shell/corv_menu_bar.h"
#include "shell/edit/system_editor.h"
#include "shell/form/corv_form.h"
#include "shell/program_icon.h"
#include "shell/route/route_end_buttons.h"
#include "shell/route/route_panel.h"
#include "shell/side_pages.h"
#include "shell/status_strip.h"
#include "shell/systems/systems_panel.h"
#include "shell/view/corv_map_panel.h"
#include "shell/view/details_pane.h"
#include "shell/view/find_field.h"
#include "shell/view/map_menu.h"

CorvFrame::CorvFrame()
    : wxFrame(nullptr, wxID_ANY, "Corvantis"),
      runs([this](std::function<void()> fn) { CallAfter(std::move(fn)); }),
      worker{.request = [this] { return runRequest(); },
             .start =
                 [this](corv::RunController::WorkFn work, corv::RunController::FinishFn ended) {
                   startLocked(std::move(work), std::move(ended));
                 }} {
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

void CorvFrame::resetParameters(wxCommandEvent&) {
  setDefaults();
}
