// The mouse wheel over a scrolled page of the side (a column) scrolls the column, wherever the
// pointer is in it, except over a control that can itself scroll further the way the wheel turns
// (a list, a note): that control scrolls until its end, and the column from there on
// (wheel_target.h). The wheel over a choice or a field never changes it.
#pragma once

class wxScrolledWindow;

// Installs that on every control inside `column` now; call it once the column is built.
void scrollColumnByWheel(wxScrolledWindow& column);
