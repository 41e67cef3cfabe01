// The Edit menu's rows for the edit that Undo or Redo would take back or do again, from the
// sector document's labels ("Rename S004"): "&Undo Rename S004\tCtrl+Z", or "&Undo\tCtrl+Z"
// when there is nothing to undo; the same for Redo with Ctrl+Y.
//
// A label may hold a system's name, which a menu must show as it is: "&" is doubled (else the
// toolkit takes it for a mnemonic) and a tab, which would start the shortcut, becomes a space.
#pragma once

#include <string>
#include <string_view>

namespace corv {

std::string undoMenuLabel(std::string_view editLabel);
std::string redoMenuLabel(std::string_view editLabel);

}  // namespace corv
