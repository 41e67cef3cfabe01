/*
 * Drives SystemEdits against a real SectorDocument, following the order attach, select, then
 * commit. A problem query such as nameProblem is compared with the commit of the same text, which
 * has to report the same problem and leave the document alone. Successful commits are checked
 * through the document's undo state and labels. A new document is built per test, and per table
 * case for positions and stars, so undo steps don't carry over.
 */
#include "shell/edit/system_edits.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "stars/drawable.h"
#include "support/systems.h"

namespace corv {
namespace {

// Both systems sit at (1, 1, 0) with one G2 star and are joined by a route; the position and stars
// tests take these as the unchanged values.
std::shared_ptr<const KeptSector> twoSystems() {
  auto sector = std::make_shared<KeptSector>();
  for (const char* name : {"S000", "S001"})
    sector->systems.push_back(testing::makeSystem(name, 1, 1, 0, {"G2"}));
  // The pointer goes to params inside the same heap object, so it stays valid while any shared_ptr
  // keeps this sector alive.
  for (StarSystem& system : sector->systems)
    system.mParams = &sector->params;
  sector->jumps = {{"S000", "S001"}};
  // Only system 1 has notes, the game master's first and the players' second. System 0 starts with
  // both empty, which the note test relies on when it undoes back to "".
  sector->notes.set(1, {"secret", "public"});
  return sector;
}

TEST(SystemEdits, NothingIsEditableWithoutADocumentOrASelection) {
  SystemEdits edits;
  // Selecting before a document is attached must not carry over: after attach, editable() is still
  // false until select is called again.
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
  // In turn: empty, the other system's name, a leading space, a line break, and a lone 0xFF byte,
  // which can't occur in valid UTF-8.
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
  // The label carries the name from before the rename, so a user can tell which system the step
  // belongs to.
  EXPECT_EQ(document.undoLabel(), "Rename S000");
}

TEST(SystemEdits, TypingANoteIsOneStepPerVisitAndTooLongNotesAreRefused) {
  SectorDocument document(twoSystems());
  SystemEdits edits;
  edits.attach(&document);
  edits.select(0);
  // Successive edits of one note merge into a single undo step until noteLeft ends the visit. Here
  // "S", "Se", "Sec" make the first step and "Sec!" the second, so one undo gives "Sec", the next
  // gives "", and nothing is left to undo.
  for (const char* typed : {"S", "Se", "Sec"})
    EXPECT_TRUE(edits.setNote(NoteKind::kPlayers, typed).changed);
  edits.noteLeft();
  EXPECT_TRUE(edits.setNote(NoteKind::kPlayers, "Sec!").changed);
  document.undo();
  EXPECT_EQ(edits.note(NoteKind::kPlayers), "Sec");
  document.undo();
  EXPECT_EQ(edits.note(NoteKind::kPlayers), "");
  EXPECT_FALSE(document.canUndo());

  // The limit is inclusive and counts bytes: kMaxNoteBytes + 1 is refused with that length in the
  // message, while exactly kMaxNoteBytes is accepted below.
  const SystemEdits::Outcome tooLong =
      edits.setNote(NoteKind::kGameMaster, std::string(kMaxNoteBytes + 1, 'x'));
  EXPECT_FALSE(tooLong.changed);
  EXPECT_NE(tooLong.problem.find(std::to_string(kMaxNoteBytes + 1)), std::string::npos)
      << tooLong.problem;
  EXPECT_EQ(edits.note(NoteKind::kGameMaster), "");
  EXPECT_TRUE(edits.setNote(NoteKind::kGameMaster, std::string(kMaxNoteBytes, 'x')).changed);
}

// Input to the position or stars fields and what it should come to: a change or none, or a
// problem that says each of `problemSays` (and then no change).
struct FieldCase {
  std::vector<std::string> texts;  // x, y and z; or the stars text alone
  std::vector<std::string> problemSays;
  // False by default, so the refusal cases can leave it out.
  bool changed = false;
};

// Needs a document whose only possible edit is the commit behind `outcome`; otherwise canUndo()
// would not tell whether that commit added a step.
void expectOutcome(const FieldCase& test, const std::string& problem,
                   const SystemEdits::Outcome& outcome, const SectorDocument& document) {
  EXPECT_EQ(outcome.problem, problem);
  EXPECT_EQ(outcome.changed, test.changed);
  EXPECT_EQ(document.canUndo(), test.changed);  // unchanged: no step
  EXPECT_EQ(problem.empty(), test.problemSays.empty()) << problem;
  for (const std::string& said : test.problemSays)
    EXPECT_NE(problem.find(said), std::string::npos) << problem;
}

TEST(SystemEdits, PositionTextsMoveTheSystemOrSayWhyNot) {
  // One past the largest coordinate that can be drawn, used for z so the message must name that
  // axis.
  const std::string beyond = std::to_string(kMaxDrawableCoordinate + 1);
  const std::vector<FieldCase> cases = {
      {{"5", " 6", "-2"}, {}, true},
      {{"1", "1", "0"}, {}, false},
      {{"4a", "1", "0"}, {"x ", "\"4a\""}},
      {{"1", "", "0"}, {"y is empty"}},
      {{"1", "1", "2.5"}, {"z ", "whole number", "\"2.5\""}},
      {{"1", "99999999999999999999", "0"}, {"y ", "\"99999999999999999999\""}},
      {{"-1", "1", "0"}, {"negative x"}},
      {{"1", "1", beyond}, {"cannot draw", " z "}},
  };
  for (const FieldCase& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.texts));
    SectorDocument document(twoSystems());
    SystemEdits edits;
    edits.attach(&document);
    edits.select(0);
    const std::vector<std::string>& t = test.texts;
    const std::string problem = edits.positionProblem(t[0], t[1], t[2]);
    // The document is bound by reference and the commit runs while the arguments are evaluated, so
    // expectOutcome sees the document after the edit. `problem` was taken beforehand, against the
    // state the commit started from.
    expectOutcome(test, problem, edits.commitPosition(t[0], t[1], t[2]), document);
    if (test.changed) {
      // Fixed values are enough because only the first case changes anything; its " 6" comes back
      // as "6", without the space.
      EXPECT_EQ(edits.position(), (std::array<std::string, 3>{"5", "6", "-2"}));
      EXPECT_EQ(document.undoLabel(), "Move S000");
      EXPECT_EQ(document.linkedSystems(0), std::vector<std::size_t>{1});  // the route stays
    } else {
      EXPECT_EQ(edits.position(), (std::array<std::string, 3>{"1", "1", "0"}));
    }
  }
}

TEST(SystemEdits, StarsTextSetsTheStarsOrSaysWhyNot) {
  const std::vector<FieldCase> cases = {
      {{"M0III  WD"}, {}, true},     {{"G2"}, {}, false},
      {{" G2, "}, {}, false},  // the same list, spaced otherwise
      {{""}, {"at least one star"}}, {{" , "}, {"at least one star"}},
      {{"G2 G2V"}, {"G2V"}},
  };
  for (const FieldCase& test : cases) {
    SCOPED_TRACE(test.texts.front());
    SectorDocument document(twoSystems());
    SystemEdits edits;
    edits.attach(&document);
    edits.select(0);
    // Parsed lists are compared, not texts: " G2, " reads as the same single G2 and adds no undo
    // step, while "M0III  WD" is stored and shown as "M0III WD".
    const std::string problem = edits.starsProblem(test.texts.front());
    expectOutcome(test, problem, edits.commitStars(test.texts.front()), document);
    EXPECT_EQ(edits.stars(), test.changed ? "M0III WD" : "G2");
    // The habitable flag follows the types: G is habitable, M giants and white dwarfs are not.
    EXPECT_EQ(document.system(0).hasHabitable(), !test.changed);
    if (test.changed) {
      EXPECT_EQ(document.undoLabel(), "Edit stars of S000");
    }
  }
}

TEST(SystemEdits, PositionAndStarsNeedASelectedSystem) {
  SystemEdits edits;
  // With nothing selected the getters give empty texts, three of them for the position, while the
  // commits report a problem.
  EXPECT_EQ(edits.position(), (std::array<std::string, 3>{}));
  EXPECT_EQ(edits.stars(), "");
  EXPECT_FALSE(edits.commitPosition("1", "1", "1").problem.empty());
  EXPECT_FALSE(edits.commitStars("G2").problem.empty());
}

}  // namespace
}  // namespace corv
