// The texts the window shows about its document: the title, the Edit menu's rows, the question
// before edits are dropped and its outcome, and the names a save gives a document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/edit/document_name.h"
#include "shell/edit/edit_labels.h"
#include "shell/edit/unsaved_edits.h"
#include "shell/edit/window_title.h"

namespace corv {
namespace {

// The title shows the last part of the path, with an asterisk for unsaved edits. A sector without
// a path is called Untitled only when it has edits; otherwise the program's name stands alone.
// Nothing follows the slash in "dir/", so the path is shown whole.
TEST(WindowTitle, NamesTheDocumentAndMarksUnsavedEdits) {
  struct Case {
    std::string path;
    bool modified;
    std::string title;
  };
  const std::vector<Case> cases = {
      {"", false, "Corvantis"},
      {"", true, "Untitled* - Corvantis"},
      {"sector.json", false, "sector.json - Corvantis"},
      {"/home/gm/campaign/sector.json", true, "sector.json* - Corvantis"},
      {"dir/", true, "dir/* - Corvantis"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowTitle(c.path, c.modified), c.title) << c.path << " " << c.modified;
}

// An empty edit name must leave no blank between the command and the tab before its shortcut.
TEST(EditLabels, NameTheEditAndKeepNamesAsTheyAre) {
  EXPECT_EQ(undoMenuLabel("Rename S004"), "&Undo Rename S004\tCtrl+Z");
  EXPECT_EQ(redoMenuLabel("Edit Player notes of S004"), "&Redo Edit Player notes of S004\tCtrl+Y");
  EXPECT_EQ(undoMenuLabel(""), "&Undo\tCtrl+Z");
  EXPECT_EQ(redoMenuLabel(""), "&Redo\tCtrl+Y");
  // A mnemonic sign is shown, and a tab would start the shortcut.
  EXPECT_EQ(undoMenuLabel("Rename Tom & Jerry\tII"), "&Undo Rename Tom && Jerry II\tCtrl+Z");
}

TEST(UnsavedEdits, AsksOnlyWithEditsAndSavesBeforeGoingOn) {
  int asked = 0;
  // Makes a question that counts how often it is asked and gives a fixed answer. The answer is
  // captured by value, because the parameter is gone by the time the inner function runs.
  const auto answering = [&asked](UnsavedAnswer answer) {
    return [&asked, answer] {
      ++asked;
      return answer;
    };
  };
  // Without edits the answer must not matter: had the question been asked, kCancel would have led
  // to kStay.
  EXPECT_EQ(stepBefore(false, answering(UnsavedAnswer::kCancel)), UnsavedStep::kGoOn);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(stepBefore(true, answering(UnsavedAnswer::kSave)), UnsavedStep::kSaveThenGoOn);
  EXPECT_EQ(stepBefore(true, answering(UnsavedAnswer::kDiscard)), UnsavedStep::kGoOn);
  EXPECT_EQ(stepBefore(true, answering(UnsavedAnswer::kCancel)), UnsavedStep::kStay);
  // One question for each of the three calls with edits, and still none for the first.
  EXPECT_EQ(asked, 3);
}

TEST(UnsavedEdits, QuestionNamesTheDocumentAndTheCommand) {
  // The document appears by file name alone, and the end of the question depends on the command
  // that would drop the edits.
  EXPECT_EQ(unsavedQuestion("/a/sector.json", DroppingCommand::kClose),
            "sector.json has unsaved edits. Save them before closing?");
  EXPECT_EQ(unsavedQuestion("", DroppingCommand::kOpen),
            "Untitled has unsaved edits. Save them before opening another sector?");
  EXPECT_EQ(unsavedQuestion("s.json", DroppingCommand::kGenerate),
            "s.json has unsaved edits. Save them before generating a new map?");
}

TEST(DocumentName, JsonFilesAreDocumentsAndSavesGetTheExtension) {
  // The case of the extension does not count, but the dot does: "json" alone is a name without an
  // extension.
  EXPECT_TRUE(isSectorDocumentName("sector.json"));
  EXPECT_TRUE(isSectorDocumentName("/a/b/SECTOR.Json"));
  EXPECT_FALSE(isSectorDocumentName("sector.dat"));
  EXPECT_FALSE(isSectorDocumentName("json"));
  EXPECT_FALSE(isSectorDocumentName(""));
  // The extension is added only where there is none, and an empty name stays empty instead of
  // turning into ".json".
  EXPECT_EQ(documentNameFor("/a/sector"), "/a/sector.json");
  EXPECT_EQ(documentNameFor("/a/sector.json"), "/a/sector.json");
  EXPECT_EQ(documentNameFor("/a/sector.txt"), "/a/sector.txt");  // the user's own choice
  EXPECT_EQ(documentNameFor(""), "");
}

}  // namespace
}  // namespace corv
