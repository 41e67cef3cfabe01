// The main window's File > Export...: the save dialog with its extra controls, and the export on
// the worker, during which the sector stays editable.
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <exception>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <string>

#include "common/error.h"
#include "shell/corv_frame.h"
#include "shell/corv_menu_bar.h"
#include "shell/form/export_choice.h"
#include "shell/form/export_dialog_extras.h"
#include "shell/form/export_png_width.h"
#include "shell/native_widgets.h"
#include "shell/route/route_panel.h"
#include "shell/run/export_job.h"
#include "shell/run/run_progress_panel.h"
#include "shell/run/run_report.h"
#include "shell/view/corv_map_panel.h"

void CorvFrame::exportMap() {
  if (!document) {
    showStatus("There is no map to export yet: generate one first", true);
    return;
  }
  // Beside the map, under its name with the first type's extension; picking another type gives
  // the name that type's extension, and the name's extension decides the format written.
  const std::filesystem::path map = corv::fullPath(document->baseSector()->params.filename);
  const std::string proposed = corv::nameForFilter(map.stem().string(), 0);
  wxFileDialog dialog(this, "Export the map", wxString::FromUTF8(map.parent_path().string()),
                      wxString::FromUTF8(proposed), corv::kExportWildcard,
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  dialog.SetFilterIndex(0);
  ExportDialogExtras extras(routePanel->shownRoute() != nullptr);
  dialog.SetCustomizeHook(extras);
  const FileTypeFollower follower(dialog, &corv::nameForFilter);
  if (dialog.ShowModal() != wxID_OK) return;
  const std::string chosen = dialog.GetPath().utf8_string();
  // The type chosen, not only the name's extension, tells a poster from the one-page map.
  const corv::ExportChoice choice = corv::exportChoiceFor(chosen, dialog.GetFilterIndex());
  const std::string& path = choice.path;
  int pngWidth = corv::kDefaultPngWidth;
  try {
    pngWidth = corv::exportPngWidth(path, extras.pngWidthText());
  } catch (const std::exception& e) {
    showStatus(corv::describeFailure(e), true);
    return;
  }
  // The dialog asked before replacing the name as typed, not one the extension was added to.
  if (path != chosen && std::filesystem::exists(corv::fullPath(path)) &&
      wxMessageBox(wxString::FromUTF8(path + " already exists. Replace it?"), "Export the map",
                   wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES) {
    return;
  }
  // On the worker, like a run: a large map's picture takes long, and the window goes on
  // repainting, with the progress and "Cancel" in the status bar. The job holds the sector as
  // edited now (its names and notes as the window shows them) and the map the view shows, with
  // its index and the route drawn on it: edits may go on meanwhile.
  const corv::ExportJob job =
      corv::exportJob(document->editedSector(), mapPanel->sceneView().scene(), choice, pngWidth,
                      routePanel->shownRoute(), routePanel->shownPoints(), extras.drawRoute());
  setExporting(true);
  runs.start([job](const corv::StageProgressFn& report) { corv::runExportJob(job, report); },
             [this, path](std::exception_ptr failure) { exportEnded(path, failure); });
}

void CorvFrame::exportEnded(const std::string& path, std::exception_ptr failure) {
  setExporting(false);
#if defined(__GLIBC__)
  // The picture's image and the document's drawing were freed on the worker: give them back.
  malloc_trim(0);
#endif
  const auto fitted = [this](const std::string& full) { return fittedPath(full); };
  const corv::RunStatus shown = corv::describeExport(path, failure, fitted);
  showStatus(shown.text, shown.isError, corv::describeExport(path, failure).text);
}

void CorvFrame::setExporting(bool on) {
  // The export writes the copy of the sector it took, so the sector and the form stay open to
  // edits; only what would start another worker waits for it.
  exporting = on;
  generateButton->Enable(!on);
  enableRunCommands(*this, !on);
  if (on) {
    progress->runStarted();
  } else {
    progress->runEnded();
  }
}
