/*
 * Exercises the undo history of SectorDocument with renames and note edits on a chain of three
 * systems. An edit adds a step, extends the open step of the same note, or adds nothing when it
 * changes nothing; after an undo, a new edit drops the steps that could be redone. A note's step
 * takes in further typing until closeStep(), an undo or a save of its state closes it. The base
 * sector stays as it was, and editedSector() gives one with the edits applied. modified() tells
 * whether the present state is the saved one, which is more than comparing the number of steps.
 */
#include "sector/sector_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/error.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

// S000 - S001 - S002, with a note on S002 read from its document.
std::shared_ptr<const KeptSector> threeSystems() {
  auto sector = std::make_shared<KeptSector>();
  for (const char* name : {"S000", "S001", "S002"})
    sector->systems.push_back(makeSystem(name, 1, 1, 0, {"G2"}));
  // The pointers lead into the sector itself, so they hold for as long as the shared sector does.
  for (StarSystem& system : sector->systems)
    system.mParams = &sector->params;
  sector->jumps = {{"S000", "S001"}, {"S001", "S002"}};
  // Index 2 is S002; the first text is the game master's, the second the players'.
  sector->notes.set(2, {"secret", "public"});
  return sector;
}

TEST(SectorDocument, StartsAsItsSectorUnmodified) {
  SectorDocument doc(threeSystems());
  EXPECT_EQ(doc.size(), 3u);
  EXPECT_EQ(doc.name(1), "S001");
  EXPECT_TRUE(doc.notes(0).empty());
  EXPECT_EQ(doc.notes(2), (SystemNotes{"secret", "public"}));
  EXPECT_FALSE(doc.modified());
  EXPECT_FALSE(doc.canUndo());
  EXPECT_FALSE(doc.canRedo());
  EXPECT_EQ(doc.undoLabel(), "");
  EXPECT_EQ(doc.redoLabel(), "");
}

TEST(SectorDocument, RenameIsUndoneAndRedoneAndJumpsFollow) {
  auto base = threeSystems();
  SectorDocument doc(base);
  doc.rename(1, "Tau Ceti");
  EXPECT_EQ(doc.name(1), "Tau Ceti");
  EXPECT_TRUE(doc.modified());
  EXPECT_EQ(doc.undoLabel(), "Rename S001");

  // Jumps hold the names of their ends, so the rename has to reach both jumps of S001, once as the
  // second name and once as the first.
  auto edited = doc.editedSector();
  EXPECT_EQ(edited->systems[1].name, "Tau Ceti");
  EXPECT_EQ(edited->jumps, (std::vector<Jump>{{"S000", "Tau Ceti"}, {"Tau Ceti", "S002"}}));
  // The edited sector's systems must point at its own parameters, or they would depend on another
  // sector staying alive.
  EXPECT_EQ(edited->systems[1].mParams, &edited->params);
  EXPECT_EQ(edited->notes, base->notes);
  EXPECT_EQ(base->systems[1].name, "S001");  // the base never changes
  EXPECT_EQ(base->jumps[0].second, "S001");

  EXPECT_EQ(doc.undo(), 1u);
  EXPECT_EQ(doc.name(1), "S001");
  EXPECT_FALSE(doc.modified());
  EXPECT_EQ(doc.redoLabel(), "Rename S001");
  EXPECT_EQ(doc.redo(), 1u);
  EXPECT_EQ(doc.name(1), "Tau Ceti");
  EXPECT_EQ(doc.undoLabel(), "Rename S001");
}

// The first two names go from S000, S001 to Swap, S001, then Swap, S000, then S001, S000. The
// jumps have to follow at each step: by the second rename the first jump is already Swap - S001,
// so it becomes Swap - S000 and the two ends stay distinct.
TEST(SectorDocument, NamesCanBeSwappedThroughAThirdName) {
  SectorDocument doc(threeSystems());
  doc.rename(0, "Swap");
  doc.rename(1, "S000");
  doc.rename(0, "S001");
  auto edited = doc.editedSector();
  EXPECT_EQ(edited->systems[0].name, "S001");
  EXPECT_EQ(edited->systems[1].name, "S000");
  EXPECT_EQ(edited->jumps, (std::vector<Jump>{{"S001", "S000"}, {"S000", "S002"}}));
  EXPECT_EQ(doc.undoLabel(), "Rename Swap");
}

TEST(SectorDocument, RefusedRenamesChangeNothing) {
  const struct {
    std::string name;
    std::string reason;
  } cases[] = {
      {"", "The name is empty."},
      {"S002", "Another system of the sector is already named S002."},
      {"Two\nLines", "The name holds a line break."},
      {" Lead", "The name begins with whitespace."},
      {"Bad\xff", "The name is not valid UTF-8."},
  };
  for (const auto& c : cases) {
    SectorDocument doc(threeSystems());
    EXPECT_EQ(doc.renameProblem(0, c.name), c.reason) << c.name;
    // Caught by hand because EXPECT_THROW checks the type alone, while the kind and message matter
    // here too. Getting past rename() is the failure.
    try {
      doc.rename(0, c.name);
      ADD_FAILURE() << "renamed to " << c.name;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
      EXPECT_EQ(e.message(), c.reason);
    }
    EXPECT_EQ(doc.name(0), "S000");
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.modified());
  }
}

TEST(SectorDocument, RefusesSystemsBeyondTheSector) {
  SectorDocument doc(threeSystems());
  // Indices run from 0 to 2, so 3 is the first one refused. renameProblem() throws for a bad index
  // as well, and returns a reason just for a bad name.
  EXPECT_THROW(doc.rename(3, "X"), Error);
  EXPECT_THROW(doc.setNote(3, NoteKind::kPlayers, "x"), Error);
  EXPECT_THROW(doc.renameProblem(7, "X"), Error);
  EXPECT_FALSE(doc.canUndo());
  // The one entry is S002's note from the base; the refused note added none.
  EXPECT_EQ(doc.editedSector()->notes.size(), 1u);
}

TEST(SectorDocument, ANameFreedByARenameCanBeTakenAndItsOwnNameIsNoEdit) {
  SectorDocument doc(threeSystems());
  EXPECT_EQ(doc.renameProblem(0, "S000"), std::nullopt);
  doc.rename(0, "S000");
  EXPECT_FALSE(doc.canUndo());
  EXPECT_TRUE(doc.renameProblem(0, "S002").has_value());
  // Frees the name S002 until the undo below takes it back: the check goes by the present names,
  // not by those of the base.
  doc.rename(2, "Far");
  EXPECT_EQ(doc.renameProblem(0, "S002"), std::nullopt);
  doc.undo();
  EXPECT_TRUE(doc.renameProblem(0, "S002").has_value());
}

TEST(SectorDocument, TypingIntoOneNoteIsOneStepUntilClosed) {
  SectorDocument doc(threeSystems());
  doc.setNote(1, NoteKind::kGameMaster, "T");
  doc.setNote(1, NoteKind::kGameMaster, "Tr");
  doc.setNote(1, NoteKind::kGameMaster, "Trap");
  EXPECT_EQ(doc.undoLabel(), "Edit Game master notes of S001");
  doc.closeStep();
  // The closed step makes this one separate although the note is the same, so the undos below pass
  // through "Trap!" and "Trap" before the note is empty.
  doc.setNote(1, NoteKind::kGameMaster, "Trap!");
  doc.setNote(1, NoteKind::kPlayers, "Dust");  // another note: a step of its own
  EXPECT_EQ(doc.undoLabel(), "Edit Player notes of S001");

  doc.undo();
  EXPECT_EQ(doc.notes(1), (SystemNotes{"Trap!", ""}));
  doc.undo();
  EXPECT_EQ(doc.notes(1).gm, "Trap");
  doc.undo();
  EXPECT_TRUE(doc.notes(1).empty());
  EXPECT_FALSE(doc.canUndo());
  EXPECT_FALSE(doc.modified());
}

TEST(SectorDocument, TypingAfterAnUndoStartsANewStep) {
  SectorDocument doc(threeSystems());
  doc.setNote(0, NoteKind::kPlayers, "a");
  doc.setNote(1, NoteKind::kPlayers, "b");
  doc.undo();
  // The last step left is for this same note, yet the text is not merged into it: the undo below
  // gives "a" and not an empty note.
  doc.setNote(0, NoteKind::kPlayers, "ab");
  EXPECT_FALSE(doc.canRedo());  // the edit undone is dropped
  doc.undo();
  EXPECT_EQ(doc.notes(0).players, "a");
  EXPECT_TRUE(doc.canUndo());
}

TEST(SectorDocument, TypingANoteBackToItsTextLeavesNoStep) {
  SectorDocument doc(threeSystems());
  doc.setNote(2, NoteKind::kPlayers, "publicX");
  EXPECT_TRUE(doc.modified());
  // The open step now ends at the text it began with, so it is taken out of the history and the
  // document is unmodified again.
  doc.setNote(2, NoteKind::kPlayers, "public");
  EXPECT_FALSE(doc.modified());
  EXPECT_FALSE(doc.canUndo());
  doc.setNote(2, NoteKind::kPlayers, "public");  // the text it has
  EXPECT_FALSE(doc.canUndo());
}

TEST(SectorDocument, LabelsNameTheSystemAsItWasNamedAtTheEdit) {
  SectorDocument doc(threeSystems());
  doc.setNote(0, NoteKind::kGameMaster, "x");
  doc.rename(0, "Alpha");
  doc.rename(0, "Beta");
  EXPECT_EQ(doc.undoLabel(), "Rename Alpha");
  doc.undo();
  EXPECT_EQ(doc.undoLabel(), "Rename S000");
  doc.undo();
  EXPECT_EQ(doc.undoLabel(), "Edit Game master notes of S000");
  // The new step drops the two undone renames, which leaves nothing to redo.
  doc.setNote(1, NoteKind::kGameMaster, "y");
  EXPECT_EQ(doc.redoLabel(), "");
}

TEST(SectorDocument, ModifiedFollowsTheSavedPoint) {
  SectorDocument doc(threeSystems());
  doc.rename(0, "A");
  doc.setNote(0, NoteKind::kPlayers, "p");
  // Saved with two steps done. One step more or one fewer counts as modified, and coming back to
  // two clears it.
  doc.markSaved();
  EXPECT_FALSE(doc.modified());
  doc.setNote(0, NoteKind::kPlayers, "pq");  // saving closed the step: a new one
  EXPECT_TRUE(doc.modified());
  doc.undo();
  EXPECT_FALSE(doc.modified());
  doc.undo();
  EXPECT_TRUE(doc.modified());
  doc.redo();
  EXPECT_FALSE(doc.modified());
  // An edit after undoing past the saved point drops that state for good.
  doc.undo();
  // The history is two steps deep again, but with another second step, so its depth alone cannot
  // tell whether this is the saved state.
  doc.rename(1, "B");
  EXPECT_TRUE(doc.modified());
  doc.undo();
  EXPECT_TRUE(doc.modified());
}

TEST(SectorDocument, ASaveOfAnEarlierStateLeavesLaterEditsModified) {
  SectorDocument doc(threeSystems());
  doc.setNote(0, NoteKind::kPlayers, "a");
  // The stamp stands for the state with the text "a". Typing on changes the state even within the
  // same step, so a save reported under this stamp must not mark the later text as saved.
  const std::uint64_t saving = doc.stateStamp();
  doc.setNote(0, NoteKind::kPlayers, "ab");  // typed on while the save ran
  doc.markSaved(saving);
  EXPECT_TRUE(doc.modified());
  doc.undo();
  EXPECT_TRUE(doc.modified());  // the saved "a" was typed over in the same step

  doc.setNote(1, NoteKind::kPlayers, "b");
  const std::uint64_t done = doc.stateStamp();
  doc.markSaved(done);
  EXPECT_FALSE(doc.modified());
  doc.setNote(1, NoteKind::kPlayers, "bc");  // the saved step is closed: a new one
  doc.undo();
  EXPECT_FALSE(doc.modified());
}

TEST(SectorDocument, NotesAreKeptLiterallyAndRefusedBeyondTheirSize) {
  SectorDocument doc(threeSystems());
  // Holds what a writer or reader might be tempted to change: markup, an entity, a control
  // character, a CR LF pair, quotes and a line separator.
  const std::string markup = "<b>&amp;</b>\n\t\x01\r\n\"quoted\" \u2028 end";
  doc.setNote(0, NoteKind::kGameMaster, markup);
  EXPECT_EQ(doc.editedSector()->notes.at(0).gm, markup);

  // A note of exactly the limit passes and one byte more is refused. The size counts bytes, not
  // characters.
  const std::string largest(kMaxNoteBytes, 'x');
  EXPECT_EQ(doc.noteTextProblem(largest), std::nullopt);
  doc.setNote(0, NoteKind::kPlayers, largest);
  EXPECT_EQ(doc.noteTextProblem(largest + "y"),
            "The note holds 65537 bytes, more than the 65536 a note may hold.");
  EXPECT_THROW(doc.setNote(0, NoteKind::kPlayers, largest + "y"), Error);
  // The byte c3 opens a two-byte character and needs a byte from 80 to bf after it; the bracket is
  // 28.
  EXPECT_EQ(doc.noteTextProblem("\xc3("), "The note is not well-formed UTF-8.");
  EXPECT_THROW(doc.setNote(1, NoteKind::kPlayers, "\xc3("), Error);
  EXPECT_EQ(doc.notes(0).players, largest);
  EXPECT_TRUE(doc.notes(1).empty());
}

TEST(SectorDocument, EditedSectorHoldsNoEmptyNotes) {
  SectorDocument doc(threeSystems());
  // Emptying both texts must take the entry itself out of the notes, not leave a blank one for
  // system 2.
  doc.setNote(2, NoteKind::kGameMaster, "");
  doc.setNote(2, NoteKind::kPlayers, "");
  EXPECT_TRUE(doc.editedSector()->notes.empty());
  doc.setNote(0, NoteKind::kPlayers, "here");
  EXPECT_EQ(doc.editedSector()->notes, (SectorNotes{{0, {"", "here"}}}));
}

}  // namespace
}  // namespace corv
