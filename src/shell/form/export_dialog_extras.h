// The controls File > Export... adds below its save dialog's file list: "PNG Width (pixels)" and,
// when the window shows a route, "Draw the route shown" (checked at first), which leaves the
// route out of the pictures when unchecked. Their values are kept when the dialog is accepted.
#pragma once

#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>

#include <string>

#include "shell/form/export_png_width.h"

class ExportDialogExtras : public wxFileDialogCustomizeHook {
 public:
  // `routeShown`: whether to offer the route's check box.
  explicit ExportDialogExtras(bool routeShown) : routeShown_(routeShown) {}

  void AddCustomControls(wxFileDialogCustomize& customizer) override;
  void TransferDataFromCustomControls() override;

  // The width field's text as the dialog was accepted.
  const std::string& pngWidthText() const { return widthText_; }
  // Whether the pictures draw the route shown: false when there is none.
  bool drawRoute() const { return drawRoute_; }

 private:
  bool routeShown_;
  wxFileDialogTextCtrl* width_ = nullptr;
  wxFileDialogCheckBox* route_ = nullptr;
  std::string widthText_ = std::to_string(corv::kDefaultPngWidth);
  bool drawRoute_ = false;
};
