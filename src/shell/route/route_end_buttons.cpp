/*
 * Keeps the system last given to setSystem and passes it to one of two callbacks when its button
 * is clicked. The system is read at the click, so the callbacks get the current one.
 */
#include "shell/route/route_end_buttons.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <exception>
#include <iostream>

#include "common/terminal_text.h"
#include "shell/scroll_into_view.h"

RouteEndButtons::RouteEndButtons(wxWindow* parent, EndFn routeFrom, EndFn routeTo)
    : wxPanel(parent), routeFrom_(std::move(routeFrom)), routeTo_(std::move(routeTo)) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  from_ = new wxButton(this, wxID_ANY, "Route from here");
  to_ = new wxButton(this, wxID_ANY, "Route to here");
  from_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { hand(routeFrom_); });
  to_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { hand(routeTo_); });
  sizer->Add(from_, 1, wxRIGHT, 5);
  sizer->Add(to_, 1);
  SetSizer(sizer);
  keepFocusInSight(*this);
  // Comes after both buttons are made, since setSystem uses them; they start disabled.
  setSystem(std::nullopt);
}

void RouteEndButtons::setSystem(std::optional<std::size_t> system) {
  system_ = system;
  from_->Enable(system.has_value());
  to_->Enable(system.has_value());
}

void RouteEndButtons::hand(const EndFn& fn) {
  // Errors from a callback are printed here instead of escaping into the toolkit's event handling.
  try {
    if (system_ && fn) fn(*system_);
  } catch (const std::exception& e) {
    std::cerr << "error: " << corv::terminalSafe(e.what()) << std::endl;
  }
}
