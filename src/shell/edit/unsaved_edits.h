// What the window does before a command that would drop the sector it shows (closing the
// window, Quit, File > Open, a new "Generate Map") while the sector has unsaved edits: it asks
// "Save", "Discard" or "Cancel". Save saves first and goes on only once the save succeeded;
// Discard goes on without saving; Cancel (or the dialog closed) leaves everything as it is.
// Without unsaved edits the command goes on at once, without asking.
#pragma once

#include <functional>
#include <string>

namespace corv {

// The command that would drop the edits.
enum class DroppingCommand { kClose, kOpen, kGenerate, kNew };

enum class UnsavedAnswer { kSave, kDiscard, kCancel };

enum class UnsavedStep {
  kGoOn,          // carry the command out now
  kSaveThenGoOn,  // save, and carry it out once the save succeeded
  kStay,          // do nothing
};

// The step for `modified`; asks through `ask` only when `modified`.
UnsavedStep stepBefore(bool modified, const std::function<UnsavedAnswer()>& ask);

// The dialog's question, naming the document's file ("Untitled" without one) and the command:
// "sector.json has unsaved edits. Save them before closing?"
std::string unsavedQuestion(const std::string& documentPath, DroppingCommand command);

}  // namespace corv
