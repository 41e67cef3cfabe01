/*
 * Decides what becomes of a command that would drop the shown sector, and words the question put
 * to the user; saving and carrying out the command are left to the caller.
 */
#include "shell/edit/unsaved_edits.h"

#include <filesystem>

namespace corv {

UnsavedStep stepBefore(bool modified, const std::function<UnsavedAnswer()>& ask) {
  if (!modified) return UnsavedStep::kGoOn;
  switch (ask()) {
    case UnsavedAnswer::kSave:
      return UnsavedStep::kSaveThenGoOn;
    case UnsavedAnswer::kDiscard:
      return UnsavedStep::kGoOn;
    case UnsavedAnswer::kCancel:
      break;
  }
  // Reached by Cancel and by a value outside the three cases, so the sector is kept in doubt.
  return UnsavedStep::kStay;
}

std::string unsavedQuestion(const std::string& documentPath, DroppingCommand command) {
  std::string name = std::filesystem::path(documentPath).filename().string();
  // A path that ends in a separator has no file name, so the whole path is shown.
  if (name.empty()) name = documentPath.empty() ? "Untitled" : documentPath;
  const char* before = "closing";
  if (command == DroppingCommand::kOpen) before = "opening another sector";
  if (command == DroppingCommand::kGenerate) before = "generating a new map";
  if (command == DroppingCommand::kNew) before = "starting a new sector";
  return name + " has unsaved edits. Save them before " + before + "?";
}

}  // namespace corv
