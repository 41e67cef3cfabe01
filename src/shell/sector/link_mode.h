// "Link to...": the map view waits for the other end of a new jump route. While it waits, a
// click on a system links the two when the document allows it, and says why not when it does
// not (the wait goes on, for another system); a click beside the systems is no answer; Escape,
// another sector or a new layout of this one ends the wait.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "sector/sector_document.h"

namespace corv {

class LinkMode {
 public:
  // What a click did while the view waited.
  struct Outcome {
    bool linked = false;
    std::string problem;  // why the click linked nothing, as a sentence; empty when it linked
  };

  // Waits for the other end of a route from `system`.
  void start(std::size_t system) { from_ = system; }
  void cancel() { from_.reset(); }
  bool waiting() const { return from_.has_value(); }
  std::optional<std::size_t> from() const { return from_; }

  // The system clicked, or none: links `from` and `system` in `document` and ends the wait, or
  // tells why it cannot and waits on. Precondition: waiting().
  Outcome clicked(SectorDocument& document, std::optional<std::size_t> system);

  // What the status line says while the view waits, naming the system the route starts from.
  static std::string prompt(const std::string& fromName);

 private:
  std::optional<std::size_t> from_;
};

}  // namespace corv
