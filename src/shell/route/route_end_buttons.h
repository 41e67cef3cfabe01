// "Route from here" and "Route to here" under the details pane: they hand the system the details
// show to the route's start or end, and are disabled while no system is selected.
#pragma once

#include <wx/panel.h>

#include <cstddef>
#include <functional>
#include <optional>

class wxButton;

class RouteEndButtons : public wxPanel {
 public:
  using EndFn = std::function<void(std::size_t system)>;

  RouteEndButtons(wxWindow* parent, EndFn routeFrom, EndFn routeTo);

  // The system the details show now, or none.
  void setSystem(std::optional<std::size_t> system);

 private:
  void hand(const EndFn& fn);

  EndFn routeFrom_;
  EndFn routeTo_;
  std::optional<std::size_t> system_;
  wxButton* from_ = nullptr;
  wxButton* to_ = nullptr;
};
