// The "Add system" form: a small modal dialog that asks for a system to add at a cell of the map.
//
// It shows the cell's x and y, and fields for the name ("newSystemName", a free name to start),
// z ("newSystemZ", 0 to start) and the stars ("newSystemStars", spectral types separated by
// spaces), with "Draw" beside the stars to fill them as the generator would. A line under the
// fields tells, as the user types, why the system could not be added (NewSystemForm::problem),
// and is empty when it could. "Add" (the default button, Enter in a field) is enabled only then;
// "Cancel" and Escape close the dialog with nothing added.
//
// It writes "dialog: Add system" to standard error when it opens, and "dialog: Add system
// closed" when it closes, so that a run without a screen can tell where it is.
#pragma once

#include <cstdint>
#include <optional>

#include "sector/sector_document.h"

class wxWindow;

// Shows the form over `parent` for the cell (x, y) and waits for the user. Returns the system to
// add (for document.addSystem; its stars always given), or nothing when the form was cancelled.
// Adds nothing itself; a draw takes from `document`'s stream.
std::optional<corv::NewSystem> askNewSystem(wxWindow* parent, corv::SectorDocument& document,
                                            std::int64_t x, std::int64_t y);
