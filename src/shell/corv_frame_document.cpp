// The main window's edited sector: the editor below the details, the document commands of the
// menus, saving, taking a run's sector and a document's settings, and the questions before edits
// are dropped. It calls no function of the assembly, the runs or the keys by name: a save asks
// the runs part for the form's request and the worker through the hooks in `worker`.
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>

#include "run/document_settings.h"
#include "sector/save_sector.h"
#include "shell/corv_frame.h"
#include "shell/edit/document_files.h"
#include "shell/edit/document_menus.h"
#include "shell/edit/document_name.h"
#include "shell/edit/system_editor.h"
#include "shell/factions/factions_panel.h"
#include "shell/form/corv_form.h"
#include "shell/route/route_end_buttons.h"
#include "shell/route/route_panel.h"
#include "shell/run/run_report.h"
#include "shell/systems/systems_panel.h"
#include "shell/view/corv_map_panel.h"
#include "shell/view/details_pane.h"
#include "shell/view/find_field.h"
#include "shell/view/shown_scene.h"

namespace {

constexpr const char* kSaveTitle = "Save the sector";

corv::UnsavedAnswer askUnsaved(wxWindow* parent, const std::string& question) {
  wxMessageDialog dialog(parent, wxString::FromUTF8(question), "Unsaved edits",
                         wxYES_NO | wxCANCEL | wxICON_QUESTION);
  dialog.SetYesNoCancelLabels("&Save", "&Discard", "&Cancel");
  switch (dialog.ShowModal()) {
    case wxID_YES:
      return corv::UnsavedAnswer::kSave;
    case wxID_NO:
      return corv::UnsavedAnswer::kDiscard;
    default:
      return corv::UnsavedAnswer::kCancel;
  }
}

}  // namespace

void CorvFrame::buildEditor(wxWindow* parent, wxSizer* inputSizer) {
  editor = new SystemEditor(
      parent, edits, [this](std::size_t system, bool renamed) { systemEdited(system, renamed); },
      [this] { factionsEdited(); }, [this](std::size_t system) { structureEdited(system); });
  inputSizer->Add(editor, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 5);
}

void CorvFrame::installDocumentCommands() {
  installDocumentMenus(*this, {
                                  .newSector = [this] { newSector(); },
                                  .save = [this] { saveDocument(false); },
                                  .saveAs = [this] { saveDocument(true); },
                                  .undo = [this] { undoEdit(false); },
                                  .redo = [this] { undoEdit(true); },
                              });
  showDocumentState();
}

void CorvFrame::openDocument(std::shared_ptr<const corv::KeptSector> sector, std::string path,
                             std::uint64_t drawSeed) {
  edits.attach(nullptr);
  factionEdits.attach(nullptr);
  // The list reads the document it shows whenever it paints: it lets go of it first.
  systemsPanel->show(nullptr, {});
  endLink();
  laidOut = nullptr;
  document = sector ? std::make_unique<corv::SectorDocument>(std::move(sector), drawSeed) : nullptr;
  documentPath = document ? std::move(path) : std::string();
  edits.attach(document.get());
  factionEdits.attach(document.get());
  editor->showSelected();
  factionsPanel->setSelection({});
  factionsPanel->refresh();
  showFactions(true);
  listSystems();
  showDocumentState();
}

void CorvFrame::systemEdited(std::size_t system, bool renamed) {
  if (renamed) showName(system);
  if (!renamed) showNoted(system);
  systemsPanel->systemEdited(system);
  showDocumentState();
}

void CorvFrame::showNoted(std::size_t system) {
  const std::shared_ptr<const corv::ShownScene>& shown = mapPanel->sceneView().scene();
  if (!document || !shown || system >= shown->scene->size() || system >= document->size()) {
    return;
  }
  if (shown->nameRanks[system] == corv::kMarkedName || document->notes(system).empty()) return;
  auto marked = std::make_shared<const corv::ShownScene>(*shown, system, document->name(system));
  mapPanel->showRenamed(marked);
  details->show(marked->scene.get(), mapPanel->selected());
}

void CorvFrame::showName(std::size_t system) {
  const std::shared_ptr<const corv::ShownScene>& shown = mapPanel->sceneView().scene();
  if (!document || !shown || system >= shown->scene->size() || system >= document->size()) {
    return;
  }
  const std::string& name = document->name(system);
  if (shown->scene->name(system) == name) return;
  findField->followRename(system, std::string(shown->scene->name(system)), name);
  // Only the names differ: the view keeps its place and the selection, and paints the new name
  // in its next frame.
  auto renamed = std::make_shared<const corv::ShownScene>(*shown, system, name);
  mapPanel->showRenamed(renamed);
  details->show(renamed->scene.get(), mapPanel->selected());
  // Routes are found among the names as they are now; that takes a copy of the whole sector,
  // which waits until the new name is on screen. The route shown goes, as with a new map.
  CallAfter([this, renamed] {
    if (document && mapPanel->sceneView().scene() == renamed) {
      routePanel->setMap(document->editedSector(), renamed);
    }
  });
}

void CorvFrame::undoEdit(bool redo) {
  if (!document || busy || !(redo ? document->canRedo() : document->canUndo())) return;
  const corv::FactionList* factionsBefore = &document->factions();
  const std::uint64_t structureBefore = document->structureStamp();
  const std::size_t system = redo ? document->redo() : document->undo();
  if (document->structureStamp() != structureBefore) {
    structureEdited(system < document->size() ? std::optional<std::size_t>(system) : std::nullopt);
    if (system < document->size()) mapPanel->selectAndCentre(system);
    editor->showSelected();
    return;
  }
  if (&document->factions() != factionsBefore) {
    factionsPanel->refresh();
    showFactions();
    systemsPanel->factionsEdited();
  }
  // The edit taken back or done again is shown: its system selected, in view, in the fields;
  // an edit of the factions alone keeps the selection.
  if (system < document->size()) {
    systemsPanel->systemEdited(system);
    showName(system);
    mapPanel->selectAndCentre(system);
    edits.select(system);
  }
  editor->showSelected();
  showDocumentState();
}

void CorvFrame::askBeforeDropping(corv::DroppingCommand command, std::function<void()> goOn) {
  const bool modified = document && document->modified();
  const corv::UnsavedStep step = corv::stepBefore(modified, [this, command] {
    return askUnsaved(this, corv::unsavedQuestion(documentPath, command));
  });
  switch (step) {
    case corv::UnsavedStep::kGoOn:
      goOn();
      break;
    case corv::UnsavedStep::kSaveThenGoOn:
      saveDocument(false, std::move(goOn));
      break;
    case corv::UnsavedStep::kStay:
      break;
  }
}

bool CorvFrame::takeDocumentSettings() {
  const std::string input = form->inDataName();
  if (!corv::isSectorDocumentName(input)) return true;
  corv::FormValues asFound;
  asFound.inDataName = input;
  try {
    if (const std::optional<corv::FormValues> own = corv::documentSettings(asFound)) {
      form->showSettings(*own);
    }
  } catch (const std::exception& e) {
    showStatus(corv::describeFailure(e), true);
    return false;
  }
  const corv::DocumentFiles files = corv::documentFilesFor(input);
  form->setOutputFiles(files.map, files.data);
  return true;
}

void CorvFrame::newSector() {
  if (runs.running()) return;
  askBeforeDropping(corv::DroppingCommand::kNew, [this] {
    if (runs.running()) return;
    // The document's own files are not the new sector's: the outputs go back to the defaults.
    const corv::DocumentFiles own = corv::documentFilesFor(documentPath);
    if (!documentPath.empty() && form->outputMap() == own.map && form->outputData() == own.data) {
      const corv::FormValues defaults;
      form->setOutputFiles(defaults.outMapName, defaults.outDataName);
    }
    form->setInputFile({});
    openDocument(nullptr, {});
    details->show(nullptr, std::nullopt);
    routeEnds->setSystem(std::nullopt);
    routePanel->setMap(nullptr, nullptr);
    std::string said = "No sector open: ";
    said += corv::enterHint({});
    showStatus(said + " from the values in the form", false);
  });
}

bool CorvFrame::mayReplaceDocumentFiles(const corv::RunRequest& request) {
  const std::vector<std::string> replaced = keptDocuments.wouldReplace(
      request.inDataName, request.params.filename, request.params.datafile);
  if (replaced.empty()) return true;
  std::string list;
  for (const std::string& file : replaced)
    list.append("\n").append(corv::fullPath(file));
  wxMessageDialog dialog(this,
                         wxString::FromUTF8("The run would replace files of a sector document "
                                            "saved or opened here:" +
                                            list + "\n\nReplace them?"),
                         "Replace a document's files", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
  dialog.SetYesNoLabels("&Replace", "&Cancel");
  if (dialog.ShowModal() != wxID_YES) {
    showStatus("Nothing was written: choose other output names, or File > New (Ctrl+N)", true);
    return false;
  }
  keptDocuments.release(replaced);
  return true;
}

void CorvFrame::saveDocument(bool chooseName, std::function<void()> then) {
  if (!document) {
    showStatus("There is no sector to save yet: generate or open one first", true);
    return;
  }
  if (runs.running()) {
    showStatus("The sector can be saved once the run under way has ended", true);
    return;
  }
  std::string path = documentPath;
  if (chooseName || path.empty()) {
    // Beside the map, under its name, when the sector has no document yet.
    const std::filesystem::path start =
        corv::fullPath(path.empty() ? std::filesystem::path(document->baseSector()->params.filename)
                                          .replace_extension(".json")
                                          .string()
                                    : path);
    wxFileDialog dialog(this, kSaveTitle, wxString::FromUTF8(start.parent_path().string()),
                        wxString::FromUTF8(start.filename().string()),
                        "Sector documents (*.json)|*.json|All files (*)|*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return;
    path = corv::documentNameFor(dialog.GetPath().utf8_string());
  }
  corv::RunRequest request;
  try {
    request = worker.request();
  } catch (const std::exception& e) {
    showStatus(corv::describeFailure(e), true);
    return;
  }
  request.keepScene = false;
  request.keepSector = false;
  // The document's own map and data file, beside it and named after it.
  const corv::DocumentFiles files = corv::documentFilesFor(path);
  request.params.filename = files.map;
  request.params.datafile = files.data;
  // On the worker, like a run, from a copy of the sector with its edits; nothing can edit the
  // document until the save ends (the editor and the Edit menu are locked while it lasts), so
  // that what is marked saved then is what was written.
  std::shared_ptr<const corv::KeptSector> sector = document->editedSector();
  auto random = std::make_shared<corv::MersenneSource>(corv::MersenneSource::entropySeed());
  worker.start(
      [sector, request = std::move(request), path, random](const corv::StageProgressFn& report) {
        corv::saveSector(sector, request, path, *random, std::cout, report, "\"" + path + "\"");
      },
      [this, path, then = std::move(then)](std::exception_ptr failure) {
        saveEnded(path, failure, then);
      });
}

void CorvFrame::saveEnded(const std::string& path, std::exception_ptr failure,
                          std::function<void()> then) {
  if (failure) {
    // The earlier files are as they were, and the edits stay unsaved here.
    closing = false;
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      showStatus("The sector was not saved: " + corv::describeFailure(e), true);
    }
    showDocumentState();
    return;
  }
  document->markSaved();
  documentPath = path;
  keptDocuments.keep(path);
  const corv::DocumentFiles files = corv::documentFilesFor(path);
  form->setOutputFiles(files.map, files.data);
  showDocumentState();
  const std::string full = corv::fullPath(path);
  std::string hint = "\n";
  hint += corv::enterHint(form->inDataName());
  showStatus("Saved the sector to\n" + fittedPath(full) + hint, false,
             "Saved the sector to\n" + full + hint);
  if (then) then();
}
