/*
 * Turns a click into a route: the document is asked through linkProblem first, and link runs when
 * it names no objection.
 */
#include "shell/sector/link_mode.h"

namespace corv {

LinkMode::Outcome LinkMode::clicked(SectorDocument& document, std::optional<std::size_t> system) {
  if (!system) return {false, "Click a system to link to, or press Escape."};
  if (*from_ >= document.size() || *system >= document.size()) {
    // The one refusal that ends the wait; the others keep from_ for another click.
    from_.reset();
    return {false, "The system to link from is gone."};
  }
  if (std::optional<std::string> problem = document.linkProblem(*from_, *system)) {
    return {false, *problem};
  }
  document.link(*from_, *system);
  from_.reset();
  return {true, {}};
}

std::string LinkMode::prompt(const std::string& fromName) {
  return "Click the system to link " + fromName + " to (Escape cancels)";
}

}  // namespace corv
