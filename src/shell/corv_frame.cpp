#include "shell/corv_frame.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <exception>
#include <filesystem>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <utility>

#include "common/terminal_text.h"
#include "export/run_exports.h"
#include "run/form_values.h"
#include "shell/corv_form.h"
#include "shell/corv_map_panel.h"
#include "shell/corv_menu_bar.h"
#include "shell/corvantis.h"
#include "shell/details_pane.h"
#include "shell/export_choice.h"
#include "shell/find_field.h"
#include "shell/run_progress_panel.h"
#include "shell/run_report.h"

namespace {

// The width of a PNG export, as the command-line tool's default.
constexpr int kExportPngWidth = 2000;

// Room for the counts, the two paths written and a warning about systems outside the map.
constexpr int kStatusLines = 6;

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
  Centre(wxBOTH);
  auto* mainPanel = new wxPanel(this);
  mainSizer = new wxBoxSizer(wxHORIZONTAL);
  auto* inputSizer = new wxBoxSizer(wxVERTICAL);
  form = std::make_unique<CorvForm>(mainPanel);
  inputSizer->Add(form->sizer(), 0, wxEXPAND);
  buildButtons(mainPanel, inputSizer);
  progress = new RunProgressPanel(
      mainPanel, [this] { return runs.progress(); }, [this] { runs.cancel(); });
  inputSizer->Add(progress, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
  inputSizer->Add(status, 0, wxALL | wxEXPAND, 5);
  mainSizer->Add(inputSizer, 0, wxALL, 5);

  auto* mapSizer = new wxFlexGridSizer(1, 1, 0, 0);
  mapSizer->AddGrowableCol(0);
  mapSizer->AddGrowableRow(0);
  mapSizer->SetFlexibleDirection(wxBOTH);
  mapPanel = new CorvMapPanel(mainPanel);
  mapSizer->Add(mapPanel, 1, wxALL | wxEXPAND, 5);
  buildExplorer(mainPanel, inputSizer);
  mainSizer->Add(mapSizer, 1, wxALL | wxEXPAND, 5);

  mainSizer->SetSizeHints(this);
  mainPanel->SetSizer(mainSizer);
  mainPanel->Layout();
  Bind(wxEVT_SIZE, &CorvFrame::onResize, this);
  Bind(wxEVT_TEXT_ENTER, &CorvFrame::generateMap, this);
  Bind(wxEVT_CLOSE_WINDOW, &CorvFrame::onClose, this);
  Show();
  if (!mapPanel->bannerProblem().empty()) showStatus(mapPanel->bannerProblem(), true);
}

CorvFrame::~CorvFrame() = default;

void CorvFrame::buildButtons(wxWindow* mainPanel, wxBoxSizer* inputSizer) {
  auto* btnSizer = new wxBoxSizer(wxHORIZONTAL);
  generateButton = new wxButton(mainPanel, wxID_ANY, "Generate Map");
  generateButton->SetDefault();
  generateButton->Bind(wxEVT_BUTTON, &CorvFrame::generateMap, this);
  btnSizer->Add(generateButton, 0, wxALL, 5);
  auto* reset = new wxButton(mainPanel, wxID_ANY, "Reset Values");
  reset->Bind(wxEVT_BUTTON, &CorvFrame::resetParameters, this);
  btnSizer->Add(reset, 0, wxALL, 5);
  inputSizer->Add(btnSizer, 0, wxALL | wxCENTER, 5);

  // Below the buttons, as wide as the form: a long message is wrapped to it and, past the lines
  // there is room for, shown whole in the tool tip, so that it never widens the form.
  status = new wxStaticText(mainPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxST_NO_AUTORESIZE);
  status->SetMinSize(wxSize(1, kStatusLines * status->GetCharHeight()));
}

void CorvFrame::buildExplorer(wxWindow* mainPanel, wxBoxSizer* inputSizer) {
  findField = new FindField(mainPanel, [this](const std::string& name) { findSystem(name); });
  inputSizer->Add(findField, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
  details = new DetailsPane(mainPanel, [this](std::size_t end) { mapPanel->selectAndCentre(end); });
  inputSizer->Add(details, 0, wxALL | wxEXPAND, 5);
  mapPanel->setSelectionListener([this](std::optional<std::size_t> system) {
    const auto& shown = mapPanel->sceneView().scene();
    details->show(shown ? shown->scene.get() : nullptr, system);
  });
  installMenuBar(*this, {
                            .openSector =
                                [this] {
                                  if (!runs.running()) form->chooseInputFile();
                                },
                            .exportMap =
                                [this] {
                                  if (!runs.running()) exportMap();
                                },
                            .find = [this] { findField->focus(); },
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
                                  }
                                  mapPanel->setLayers(layers);
                                },
                        });
}

void CorvFrame::findSystem(const std::string& name) {
  const auto& shown = mapPanel->sceneView().scene();
  const std::optional<std::size_t> found =
      shown ? shown->finder.find(name) : std::optional<std::size_t>();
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
  request.keepScene = true;
  request.keepSector = true;
  return request;
}

void CorvFrame::exportMap() {
  if (!lastSector) {
    showStatus("There is no map to export yet: generate one first", true);
    return;
  }
  // Beside the map, under its name: the filter chosen gives the extension.
  const std::filesystem::path map = corv::fullPath(lastSector->params.filename);
  wxFileDialog dialog(this, "Export the map", wxString::FromUTF8(map.parent_path().string()),
                      wxString::FromUTF8(map.stem().string()), corv::kExportWildcard,
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return;
  const std::string path =
      corv::exportPathFor(dialog.GetPath().utf8_string(), dialog.GetFilterIndex());
  // On the worker, like a run: a large map's picture takes long, and the window goes on
  // repainting, with the progress and "Cancel" below the form. The sector is only read there,
  // and no run can replace it until the export ends.
  const std::shared_ptr<const corv::KeptSector> sector = lastSector;
  // Pictures are drawn from the scene the view shows (the last good run's) and its index.
  const std::shared_ptr<const corv::ShownScene> shown = mapPanel->sceneView().scene();
  setRunning(true);
  runs.start(
      [sector, shown, path](const corv::StageProgressFn& report) {
        corv::exportSector(
            {sector->params, sector->systems, sector->jumps, shown ? shown->scene.get() : nullptr},
            path, kExportPngWidth, report, shown ? &shown->index : nullptr);
      },
      [this, path](std::exception_ptr failure) { exportEnded(path, failure); });
}

void CorvFrame::exportEnded(const std::string& path, std::exception_ptr failure) {
  setRunning(false);
#if defined(__GLIBC__)
  // The picture's image and the document's drawing were freed on the worker: give them back.
  malloc_trim(0);
#endif
  const auto fitted = [this](const std::string& full) { return fittedPath(full); };
  const corv::RunStatus shown = corv::describeExport(path, failure, fitted);
  showStatus(shown.text, shown.isError, corv::describeExport(path, failure).text);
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
  if (runs.running()) return;
  corv::RunRequest request;
  try {
    request = runRequest();
  } catch (const std::exception& e) {
    showStatus(corv::describeFailure(e), true);
    return;
  }
  const corv::ViewArea area = mapPanel->area();
  // The worker has the random source to itself until the run ends: one run at a time.
  corv::RandomSource& random = wxGetApp().random();
  auto out = std::make_shared<corv::WindowRunOutput>();
  const corv::MapParameters p = request.params;
  setRunning(true);
  runs.start(
      [request = std::move(request), area, out, &random](const corv::StageProgressFn& report) {
        corv::runForWindow(request, random, std::cout, area, report, *out);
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
    lastSector = out.result.sector;
    details->show(nullptr, std::nullopt);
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
  showStatus(shown.text, shown.isError, corv::describeOutcome(out, p, failure).text);
}

void CorvFrame::setRunning(bool running) {
  for (wxWindow* child : mapPanel->GetParent()->GetChildren()) {
    if (child != mapPanel && child != progress && child != status) child->Enable(!running);
  }
  enableRunCommands(*this, !running);
  if (running) {
    progress->runStarted();
  } else {
    progress->runEnded();
    generateButton->SetFocus();
  }
}

void CorvFrame::onClose(wxCloseEvent& event) {
  // The run stops at its next progress report, which removes whatever it had begun to write.
  runs.stop();
  event.Skip();
}

void CorvFrame::resetParameters(wxCommandEvent&) {
  setDefaults();
}

void CorvFrame::onResize(wxSizeEvent& event) {
  Update();
  Refresh();
  event.Skip();
}

void CorvFrame::showStatus(const std::string& shown, bool isError, const std::string& full) {
  std::cerr << (isError ? "error: " : "status: ") << terminalSafeLines(full) << std::endl;
  status->SetForegroundColour(isError ? *wxRED
                                      : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  status->SetLabelText(wxString::FromUTF8(shown));
  status->Wrap(status->GetSize().x);
  status->SetToolTip(wxString::FromUTF8(full));
  status->Refresh();
}

std::string CorvFrame::fittedPath(const std::string& path) const {
  const int width = status->GetSize().x;
  return corv::shortenMiddle(path, [this, width](std::string_view text) {
    return status->GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x <= width;
  });
}
