/*
 * Tests the container that holds notes by system index: reading order, replacing, removal and
 * copying. An entry exists only while it has some text, so setting empty notes removes it, and
 * equality compares what is left, whatever calls led there.
 */
#include "stars/system_notes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace corv {
namespace {

// Collects the indices in the order of iteration, which is what the first test is about.
std::vector<std::size_t> systemsOf(const SectorNotes& notes) {
  std::vector<std::size_t> systems;
  for (const auto& [system, entry] : notes)
    systems.push_back(system);
  return systems;
}

TEST(SectorNotes, ReadsInIncreasingIndexWhateverOrderTheyWereSetIn) {
  SectorNotes notes;
  notes.set(5, {"five", ""});
  notes.set(1, {"", "one"});
  notes.set(9, {"nine", "IX"});
  notes.set(3, {"three", "3"});
  EXPECT_EQ(systemsOf(notes), (std::vector<std::size_t>{1, 3, 5, 9}));
  EXPECT_EQ(notes.at(1), (SystemNotes{"", "one"}));
  EXPECT_EQ(notes.at(3), (SystemNotes{"three", "3"}));
  EXPECT_EQ(notes.find(9)->second.players, "IX");
  EXPECT_EQ(notes.find(4), notes.end());
  // A missing index is answered in three ways: find gives end(), notesOf gives empty notes, and at
  // throws.
  EXPECT_TRUE(notes.notesOf(4).empty());
  EXPECT_THROW(notes.at(10), std::out_of_range);
  EXPECT_EQ(
      notes,
      (SectorNotes{{1, {"", "one"}}, {3, {"three", "3"}}, {5, {"five", ""}}, {9, {"nine", "IX"}}}));
}

TEST(SectorNotes, SettingAgainReplacesAndEmptyNotesTakeTheEntryAway) {
  // Index 0 is given empty notes, so the initializer list follows the same rule as set.
  SectorNotes notes{{2, {"old", "text"}}, {4, {"four", ""}}, {0, {}}};
  EXPECT_EQ(notes.size(), 2u);  // the empty one made no entry
  notes.set(2, {"a longer new text", ""});
  EXPECT_EQ(notes.at(2), (SystemNotes{"a longer new text", ""}));
  EXPECT_EQ(notes.at(4).gm, "four");
  notes.set(4, {});
  EXPECT_EQ(notes, (SectorNotes{{2, {"a longer new text", ""}}}));
  notes.set(7, {});  // nothing to take away
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_NE(notes, SectorNotes{});
}

TEST(SectorNotes, CopiesAreEqualAndIndependent) {
  // Includes a line break and bytes outside ASCII, which a copy must keep as they are.
  SectorNotes notes{{0, {"line one\nline two", "\xC3\xA9t\xC3\xA9"}}, {3, {"", "x"}}};
  SectorNotes copy = notes;
  EXPECT_EQ(copy, notes);
  copy.set(0, {"changed", ""});
  // Changing the copied entry must not reach back into the original.
  EXPECT_EQ(notes.at(0).players, "\xC3\xA9t\xC3\xA9");
  EXPECT_NE(copy, notes);
}

}  // namespace
}  // namespace corv
