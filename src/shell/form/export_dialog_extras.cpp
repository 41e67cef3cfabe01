/*
 * Adds the extra controls to the export dialog and, once it is accepted, copies their values into
 * members that outlast it.
 */
#include "shell/form/export_dialog_extras.h"

void ExportDialogExtras::AddCustomControls(wxFileDialogCustomize& customizer) {
  customizer.AddStaticText(wxString(corv::kPngWidthLabel) + ":");
  width_ = customizer.AddTextCtrl();
  width_->SetValue(std::to_string(corv::kDefaultPngWidth));
  if (routeShown_) {
    route_ = customizer.AddCheckBox("Draw the route shown");
    route_->SetValue(true);
  }
}

void ExportDialogExtras::TransferDataFromCustomControls() {
  widthText_ = width_->GetValue().utf8_string();
  // `route_` stays null when no check box was offered.
  drawRoute_ = route_ != nullptr && route_->GetValue();
}
