#include "shell/view/details_pane.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <exception>
#include <iostream>
#include <string>

#include "common/terminal_text.h"
#include "map/system_details.h"
#include "shell/native_widgets.h"

namespace {

constexpr const char* kNoneSelected = "No system selected";
constexpr int kSummaryLines = 5;
constexpr int kRouteRows = 6;

void writeDetails(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::cerr << "details: "
              << corv::terminalSafe(std::string_view(text).substr(start, end - start)) << '\n';
    start = end + 1;
  }
  std::cerr.flush();
}

}  // namespace

DetailsPane::DetailsPane(wxWindow* parent, RouteFn onRoute, Edits edits)
    : wxPanel(parent), onRoute_(std::move(onRoute)), edits_(std::move(edits)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  summary_ = new wxStaticText(this, wxID_ANY, kNoneSelected, wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE);
  summary_->SetMinSize(wxSize(1, kSummaryLines * summary_->GetCharHeight()));
  sizer->Add(summary_, 0, wxEXPAND | wxBOTTOM, 3);
  routes_ = new wxListBox(this, wxID_ANY);
  routes_->SetMinSize(wxSize(1, kRouteRows * routes_->GetCharHeight()));
  routes_->SetToolTip("Click a route, or press Enter on it, to go to its other end");
  disableTypeAhead(*routes_);
  // Whatever height the pane is given beyond its smallest goes to the routes.
  sizer->Add(routes_, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  linkTo_ = new wxButton(this, wxID_ANY, "Link to...");
  linkTo_->SetToolTip("Then click the other system on the map (Escape cancels)");
  unlink_ = new wxButton(this, wxID_ANY, "Unlink");
  unlink_->SetToolTip("Removes the jump route chosen in the list");
  buttons->Add(linkTo_, 0, wxRIGHT, 5);
  buttons->Add(unlink_, 0);
  sizer->Add(buttons, 0, wxTOP, 3);
  SetSizer(sizer);
  linkTo_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (system_ && !locked_ && edits_.linkTo) edits_.linkTo(*system_);
  });
  unlink_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { unlinkSelectedRoute(); });
  routes_->Bind(wxEVT_RIGHT_DOWN, &DetailsPane::onRouteMenu, this);
  routes_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { enableEdits(); });
  // A change of the selected row is no choice: the arrow keys change it too, and so does the
  // toolkit when the rows are replaced under a click.
  routes_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    event.Skip();
    goToSelectedRoute();
  });
  // The toolkit's activation of a row: Enter on it (and the second press of a double click,
  // which goes on from the route the first press went to).
  routes_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { goToSelectedRoute(); });
}

void DetailsPane::show(const corv::Scene* scene, std::optional<std::size_t> system) {
  routes_->Clear();
  routeEnds_.clear();
  scene_ = scene;
  system_.reset();
  enableEdits();
  if (scene == nullptr || !system || *system >= scene->size()) {
    summary_->SetLabelText(kNoneSelected);
    writeDetails("none");
    return;
  }
  system_ = system;
  enableEdits();
  const corv::SystemDetails details = corv::systemDetails(*scene, *system);
  const std::string text = corv::detailsText(details);
  writeDetails(text);
  // The routes go to the list, one row each; the lines above them stay in the summary.
  const std::size_t routesAt = text.find("jump routes:\n");
  summary_->SetLabelText(wxString::FromUTF8(text.substr(0, routesAt)));
  if (routesAt == std::string::npos) return;
  std::size_t start = routesAt + std::string("jump routes:\n").size();
  for (const corv::JumpRoute& route : details.routes) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    routes_->Append(wxString::FromUTF8(text.substr(start, end - start)));
    routeEnds_.push_back(route.system);
    start = end + 1;
  }
}

void DetailsPane::lock(bool locked) {
  locked_ = locked;
  enableEdits();
}

void DetailsPane::enableEdits() {
  const bool on = system_.has_value() && !locked_;
  linkTo_->Enable(on);
  unlink_->Enable(on && routes_->GetSelection() != wxNOT_FOUND);
}

void DetailsPane::unlinkSelectedRoute() {
  const int row = routes_->GetSelection();
  if (!system_ || locked_ || row == wxNOT_FOUND ||
      static_cast<std::size_t>(row) >= routeEnds_.size() || !edits_.unlink) {
    return;
  }
  const std::size_t end = routeEnds_[static_cast<std::size_t>(row)];
  // The unlink shows the system anew, which replaces the list's rows.
  CallAfter([this, system = *system_, end, scene = scene_] {
    try {
      if (scene == scene_ && edits_.unlink) edits_.unlink(system, end);
    } catch (const std::exception& e) {
      std::cerr << "error: " << corv::terminalSafe(e.what()) << std::endl;
    }
  });
}

void DetailsPane::onRouteMenu(wxMouseEvent& event) {
  const int row = routes_->HitTest(event.GetPosition());
  if (row == wxNOT_FOUND || static_cast<std::size_t>(row) >= routeEnds_.size()) return;
  // Choosing the row by hand goes nowhere: only a left click or Enter does.
  routes_->SetSelection(row);
  enableEdits();
  wxMenu menu;
  menu.Append(1, "&Go to its other end");
  menu.Append(2, "&Unlink")->Enable(system_.has_value() && !locked_);
  std::cerr << "menu: jump route" << std::endl;
  const int chosen = routes_->GetPopupMenuSelectionFromUser(menu, event.GetPosition());
  if (chosen == 1) goToSelectedRoute();
  if (chosen == 2) unlinkSelectedRoute();
}

void DetailsPane::goToSelectedRoute() {
  const int row = routes_->GetSelection();
  if (row == wxNOT_FOUND || static_cast<std::size_t>(row) >= routeEnds_.size()) return;
  const std::size_t end = routeEnds_[static_cast<std::size_t>(row)];
  CallAfter([this, end, scene = scene_] {
    try {
      // A new map may have come in the meantime, whose systems the row does not name.
      if (onRoute_ && scene == scene_) onRoute_(end);
    } catch (const std::exception& e) {
      std::cerr << "error: " << corv::terminalSafe(e.what()) << std::endl;
    }
  });
}
