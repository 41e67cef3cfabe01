/*
 * Runs FactionEdits on a document of three systems: adding, renaming, recolouring, assigning and
 * removing factions. Each call reports an Outcome holding either a change or a problem, and the
 * results are read back from the document's faction list and from rows(). Factions are numbered
 * from 1, while rows and systems are indexed from 0.
 */
#include "shell/factions/faction_edits.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

// No system belongs to a faction at first, so member counts come only from the assignments a test
// makes.
std::shared_ptr<const KeptSector> threeSystems() {
  auto sector = std::make_shared<KeptSector>();
  for (const char* name : {"S000", "S001", "S002"})
    sector->systems.push_back(makeSystem(name, 1, 1, 0, {"G2"}));
  for (StarSystem& system : sector->systems)
    system.mParams = &sector->params;
  return sector;
}

TEST(FactionEdits, AddGivesFreshNamesAndColoursAndRowsCountMembers) {
  SectorDocument doc(threeSystems());
  FactionEdits edits;
  edits.attach(&doc);
  FactionEdits::Outcome outcome;
  EXPECT_EQ(edits.add(outcome), 1);
  EXPECT_TRUE(outcome.changed);
  // Takes the name the next add would otherwise choose, to force it past a clash.
  EXPECT_TRUE(edits.rename(1, "Faction 2").changed);
  EXPECT_EQ(edits.add(outcome), 2);  // "Faction 2" is taken: the next free number
  EXPECT_EQ(doc.factions().faction(2).name, "Faction 3");
  EXPECT_NE(doc.factions().faction(1).colour, doc.factions().faction(2).colour);

  // Indexes of S000 and S002. FactionEdits::assign takes the faction number first and then the
  // systems, the reverse of FactionList::assign.
  const std::vector<std::size_t> two{0, 2};
  EXPECT_TRUE(edits.assign(2, two).changed);
  EXPECT_EQ(doc.undoLabel(), "Set faction of 2 systems");
  EXPECT_FALSE(edits.assign(2, two).changed);  // members already: no edit
  const std::vector<FactionRow> rows = edits.rows();
  ASSERT_EQ(rows.size(), 2u);
  // rows[0] is faction 1, now called "Faction 2": the label shows the name and member count, not
  // the faction's number.
  EXPECT_EQ(rowLabel(rows[0]), "Faction 2 (0)");
  EXPECT_EQ(rowLabel(rows[1]), "Faction 3 (2)");
}

TEST(FactionEdits, AFullListOfFactionsIsListedWhole) {
  SectorDocument doc(threeSystems());
  FactionEdits edits;
  edits.attach(&doc);
  FactionEdits::Outcome outcome;
  for (std::size_t i = 0; i < kMaxFactions; ++i)
    edits.add(outcome);
  ASSERT_EQ(doc.factions().count(), kMaxFactions);
  EXPECT_EQ(edits.rows().size(), kMaxFactions);
  // Names count up from "Faction 1", so the last one also shows that the limit is 255 and that the
  // final faction isn't dropped from the rows.
  EXPECT_EQ(edits.rows().back().faction.name, "Faction 255");
}

TEST(FactionEdits, EachControlIsOneUndoableEditOrAReason) {
  SectorDocument doc(threeSystems());
  FactionEdits edits;
  // Before attach there is no document, and that is reported ahead of the missing faction.
  EXPECT_EQ(edits.rename(1, "X").problem, "There is no sector to edit");
  edits.attach(&doc);
  FactionEdits::Outcome outcome;
  edits.add(outcome);
  EXPECT_TRUE(edits.recolour(1, "#123456").changed);
  EXPECT_FALSE(edits.recolour(1, "#123456").changed);
  EXPECT_TRUE(edits.setReach(1, 9).changed);
  EXPECT_TRUE(edits.setHidden(1, true).changed);
  // The fields are name, colour, reach and hidden, so this one comparison covers the three edits
  // above.
  EXPECT_EQ(doc.factions().faction(1), (Faction{"Faction 1", "#123456", 9, true}));
  EXPECT_EQ(doc.undoLabel(), "Change faction Faction 1");

  EXPECT_FALSE(edits.setReach(1, 16).problem.empty());
  EXPECT_FALSE(edits.rename(1, "").problem.empty());
  EXPECT_FALSE(edits.recolour(1, "blue").problem.empty());
  // Only faction 1 exists, so number 2 is refused as not chosen.
  EXPECT_EQ(edits.setHidden(2, true).problem, "No faction is chosen");
  EXPECT_FALSE(edits.assign(1, {}).problem.empty());
  EXPECT_EQ(doc.factions().faction(1).reach, 9);

  EXPECT_TRUE(edits.remove(1).changed);
  EXPECT_TRUE(edits.rows().empty());
  // Undoing the removal brings the faction's row back.
  doc.undo();
  EXPECT_EQ(edits.rows().size(), 1u);
}

TEST(FactionEdits, SelectionLabelsCountSystems) {
  EXPECT_EQ(selectionLabel(0), "No system selected");
  EXPECT_EQ(selectionLabel(1), "1 system selected");
  EXPECT_EQ(selectionLabel(12), "12 systems selected");
}

}  // namespace
}  // namespace corv
