#include "shell/edit/system_edits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/systems.h"

namespace corv {
namespace {

std::shared_ptr<const KeptSector> twoSystems() {
  auto sector = std::make_shared<KeptSector>();
  for (const char* name : {"S000", "S001"})
    sector->systems.push_back(testing::makeSystem(name, 1, 1, 0, {"G2"}));
  for (StarSystem& system : sector->systems)
    system.mParams = &sector->params;
  sector->jumps = {{"S000", "S001"}};
  sector->notes.set(1, {"secret", "public"});
  return sector;
}

TEST(SystemEdits, NothingIsEditableWithoutADocumentOrASelection) {
  SystemEdits edits;
  edits.select(0);
  EXPECT_FALSE(edits.editable());
  EXPECT_EQ(edits.name(), "");
  EXPECT_FALSE(edits.commitName("X").problem.empty());
  EXPECT_FALSE(edits.setNote(NoteKind::kGameMaster, "x").problem.empty());

  SectorDocument document(twoSystems());
  edits.attach(&document);
  EXPECT_FALSE(edits.editable());
  edits.select(2);  // no such system
  EXPECT_FALSE(edits.editable());
  edits.select(1);
  EXPECT_TRUE(edits.editable());
  EXPECT_EQ(edits.name(), "S001");
  EXPECT_EQ(edits.note(NoteKind::kGameMaster), "secret");
  EXPECT_EQ(edits.note(NoteKind::kPlayers), "public");
}

TEST(SystemEdits, RefusedNamesChangeNothingAndGoodOnesRename) {
  SectorDocument document(twoSystems());
  SystemEdits edits;
  edits.attach(&document);
  edits.select(0);
  for (const std::string& refused :
       std::vector<std::string>{"", "S001", " lead", "two\nlines", "\xff"}) {
    EXPECT_FALSE(edits.nameProblem(refused).empty()) << refused;
    const SystemEdits::Outcome outcome = edits.commitName(refused);
    EXPECT_EQ(outcome.problem, edits.nameProblem(refused));
    EXPECT_FALSE(outcome.changed);
  }
  EXPECT_FALSE(document.modified());
  EXPECT_FALSE(edits.commitName("S000").changed);  // its own name: no edit
  EXPECT_FALSE(document.canUndo());
  const SystemEdits::Outcome renamed = edits.commitName("Vega");
  EXPECT_TRUE(renamed.problem.empty());
  EXPECT_TRUE(renamed.changed);
  EXPECT_EQ(edits.name(), "Vega");
  EXPECT_EQ(document.undoLabel(), "Rename S000");
}

TEST(SystemEdits, TypingANoteIsOneStepPerVisitAndTooLongNotesAreRefused) {
  SectorDocument document(twoSystems());
  SystemEdits edits;
  edits.attach(&document);
  edits.select(0);
  for (const char* typed : {"S", "Se", "Sec"})
    EXPECT_TRUE(edits.setNote(NoteKind::kPlayers, typed).changed);
  edits.noteLeft();
  EXPECT_TRUE(edits.setNote(NoteKind::kPlayers, "Sec!").changed);
  document.undo();
  EXPECT_EQ(edits.note(NoteKind::kPlayers), "Sec");
  document.undo();
  EXPECT_EQ(edits.note(NoteKind::kPlayers), "");
  EXPECT_FALSE(document.canUndo());

  const SystemEdits::Outcome tooLong =
      edits.setNote(NoteKind::kGameMaster, std::string(kMaxNoteBytes + 1, 'x'));
  EXPECT_FALSE(tooLong.changed);
  EXPECT_NE(tooLong.problem.find(std::to_string(kMaxNoteBytes + 1)), std::string::npos)
      << tooLong.problem;
  EXPECT_EQ(edits.note(NoteKind::kGameMaster), "");
  EXPECT_TRUE(edits.setNote(NoteKind::kGameMaster, std::string(kMaxNoteBytes, 'x')).changed);
}

}  // namespace
}  // namespace corv
