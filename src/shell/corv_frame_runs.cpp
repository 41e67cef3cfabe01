// The main window's runs: "Generate Map", Enter and File > Open start one generation on the
// worker from the form, the window is locked while it lasts, and its end shows the new map, makes
// its sector the edited document and says on the status line how it went. Closing the window
// stops the run. A save runs on the worker the same way, through the hooks given to the document
// part at assembly (startLocked).
#include <wx/button.h>

#include <exception>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <utility>

#include "common/error.h"
#include "run/form_values.h"
#include "shell/corv_frame.h"
#include "shell/corv_menu_bar.h"
#include "shell/edit/document_name.h"
#include "shell/edit/system_editor.h"
#include "shell/factions/factions_panel.h"
#include "shell/form/corv_form.h"
#include "shell/route/route_end_buttons.h"
#include "shell/route/route_panel.h"
#include "shell/run/run_progress_panel.h"
#include "shell/run/run_report.h"
#include "shell/view/corv_map_panel.h"
#include "shell/view/details_pane.h"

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
  startLocked(
      [request = std::move(request), area, out, random](const corv::StageProgressFn& report) {
        corv::runForWindow(request, *random, std::cout, area, report, *out);
      },
      [this, p, out](std::exception_ptr failure) { runEnded(p, *out, failure); });
}

void CorvFrame::openSector() {
  askBeforeDropping(corv::DroppingCommand::kOpen, [this] {
    if (!runs.running() && form->chooseInputFile() && takeDocumentSettings()) startRun(true);
  });
}

void CorvFrame::startLocked(corv::RunController::WorkFn work, corv::RunController::FinishFn ended) {
  setRunning(true);
  runs.start(std::move(work), [this, ended = std::move(ended)](std::exception_ptr failure) {
    std::cout.flush();
    setRunning(false);
    ended(failure);
  });
}

void CorvFrame::runEnded(const corv::MapParameters& p, corv::WindowRunOutput& out,
                         std::exception_ptr failure) {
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
