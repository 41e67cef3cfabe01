// Keeping the control with the keyboard focus in sight in a scrolled column, for controls nested
// in a panel of their own, which the column's own scrolling on focus does not follow.
#pragma once

class wxWindow;

// From now on, whenever a control inside `panel` gets the focus, scrolls the nearest scrolled
// window around `panel` (if any), up or down and sideways, as little as brings that control wholly
// into sight.
void keepFocusInSight(wxWindow& panel);
