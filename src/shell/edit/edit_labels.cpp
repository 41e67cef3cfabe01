/*
 * Builds an Edit menu row from command, edit label and shortcut. Only the label is escaped, since
 * the "&" in the command is a real mnemonic.
 */
#include "shell/edit/edit_labels.h"

namespace corv {
namespace {

std::string menuRow(std::string_view command, std::string_view editLabel,
                    std::string_view shortcut) {
  std::string row(command);
  if (!editLabel.empty()) row += ' ';
  // "Rename A&B" gives "&Undo Rename A&&B" ahead of the tab and shortcut.
  for (const char c : editLabel) {
    if (c == '&') {
      row += "&&";
    } else {
      row += c == '\t' ? ' ' : c;
    }
  }
  row += '\t';
  row += shortcut;
  return row;
}

}  // namespace

std::string undoMenuLabel(std::string_view editLabel) {
  return menuRow("&Undo", editLabel, "Ctrl+Z");
}

std::string redoMenuLabel(std::string_view editLabel) {
  return menuRow("&Redo", editLabel, "Ctrl+Y");
}

}  // namespace corv
