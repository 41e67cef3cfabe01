#include "shell/sector/add_system_dialog.h"

std::optional<corv::NewSystem> askNewSystem(wxWindow*, corv::SectorDocument&, std::int64_t x,
                                            std::int64_t y) {
  return corv::NewSystem{"New system", {x, y, 0}, std::nullopt};
}
