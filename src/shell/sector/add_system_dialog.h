// placeholder until the form lands
#pragma once
#include <wx/window.h>

#include <cstdint>
#include <optional>

#include "sector/sector_document.h"

std::optional<corv::NewSystem> askNewSystem(wxWindow* parent, corv::SectorDocument& document,
                                            std::int64_t x, std::int64_t y);
