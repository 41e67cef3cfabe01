/*
 * Exercises the faction edits of SectorDocument: adding, changing and deleting factions, setting
 * them on systems, and going back and forth through those steps. The tests work on the same four
 * systems, in one case with factions already on them, and compare the membership in editedSector()
 * with a list that has one id per system. Ids start at 1 and 0 stands for no faction, so an id is
 * also a place in the list of factions and shifts when one before it is deleted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "sector/sector_document.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

Faction faction(const std::string& name, const std::string& colour = "#cc3344") {
  return Faction{name, colour};
}

// Four systems, without factions.
std::shared_ptr<const KeptSector> fourSystems() {
  auto sector = std::make_shared<KeptSector>();
  for (const char* name : {"S000", "S001", "S002", "S003"})
    sector->systems.push_back(makeSystem(name, 1, 1, 0, {"G2"}));
  // Done once the vector is full and through references, so that the stored systems get the
  // address of this sector's own parameters.
  for (StarSystem& system : sector->systems)
    system.mParams = &sector->params;
  return sector;
}

// The faction of each system, as editedSector() gives them.
std::vector<FactionId> membersOf(const SectorDocument& doc) {
  return doc.editedSector()->factions.membership();
}

TEST(SectorDocumentFactions, AddSetUndoRedoAndSave) {
  SectorDocument doc(fourSystems());
  EXPECT_TRUE(doc.editedSector()->factions.empty());
  EXPECT_EQ(doc.addFaction(faction("Kethrani Compact")), 1);
  EXPECT_EQ(doc.undoLabel(), "Add faction Kethrani Compact");
  EXPECT_EQ(doc.factions().systemCount(), 4u);  // sized on the first add
  EXPECT_EQ(doc.addFaction(faction("Vell Hegemony", "#22AA88")), 2);

  // Systems 0, 2 and 3 join faction 1, giving 1, 0, 1, 1; the next edit moves system 2 over to
  // faction 2, giving 1, 0, 2, 1.
  const std::vector<std::size_t> three{0, 2, 3};
  doc.setFaction(three, 1);
  EXPECT_EQ(doc.undoLabel(), "Set faction of 3 systems");
  const std::vector<std::size_t> one{2};
  doc.setFaction(one, 2);
  EXPECT_EQ(doc.undoLabel(), "Set faction of S002");
  EXPECT_EQ(membersOf(doc), (std::vector<FactionId>{1, 0, 2, 1}));
  EXPECT_TRUE(doc.modified());

  // The save comes after four steps, so the two undos below leave it behind and the two redos
  // return to it.
  doc.markSaved();
  EXPECT_EQ(doc.undo(), 2u);  // one system's step names it
  EXPECT_EQ(membersOf(doc), (std::vector<FactionId>{1, 0, 1, 1}));
  EXPECT_TRUE(doc.modified());
  EXPECT_EQ(doc.undo(), doc.size());  // several systems' step names none
  EXPECT_EQ(membersOf(doc), (std::vector<FactionId>{0, 0, 0, 0}));
  doc.redo();
  doc.redo();
  EXPECT_EQ(membersOf(doc), (std::vector<FactionId>{1, 0, 2, 1}));
  EXPECT_FALSE(doc.modified());

  // Takes back the two settings and then the two additions, down to the start of the history.
  doc.undo();
  doc.undo();
  doc.undo();
  doc.undo();
  EXPECT_TRUE(doc.factions().empty());
  EXPECT_TRUE(doc.editedSector()->factions.empty());
  EXPECT_FALSE(doc.canUndo());
}

TEST(SectorDocumentFactions, ChangeKeepsMembersAndDeleteFreesThem) {
  // fourSystems() hands out a const sector; this copy can still be given factions before the
  // document takes it.
  auto base = std::make_shared<KeptSector>(*fourSystems());
  base->factions = FactionList(4);
  base->factions.add(faction("Alpha"));
  base->factions.add(faction("Beta"));
  base->factions.assign(0, 1);
  base->factions.assign(1, 2);
  base->factions.assign(3, 2);
  SectorDocument doc(base);
  EXPECT_EQ(membersOf(doc), (std::vector<FactionId>{1, 2, 0, 2}));  // the base's

  Faction changed{"Beta League", "#112233", 7, true};
  doc.changeFaction(2, changed);
  EXPECT_EQ(doc.undoLabel(), "Change faction Beta");
  EXPECT_EQ(doc.factions().faction(2), changed);
  EXPECT_EQ(membersOf(doc), (std::vector<FactionId>{1, 2, 0, 2}));
  doc.changeFaction(2, changed);  // no change, no step
  EXPECT_EQ(doc.undoLabel(), "Change faction Beta");

  // Members of faction 1 fall to 0 and the ids above it drop by one, so 1, 2, 0, 2 becomes 0, 1,
  // 0, 1.
  doc.deleteFaction(1);
  EXPECT_EQ(doc.undoLabel(), "Delete faction Alpha");
  EXPECT_EQ(membersOf(doc), (std::vector<FactionId>{0, 1, 0, 1}));  // Beta moved down
  EXPECT_EQ(doc.editedSector()->factions.faction(1).name, "Beta League");
  doc.deleteFaction(1);
  EXPECT_TRUE(doc.editedSector()->factions.empty());
  EXPECT_EQ(doc.editedSector()->factions.systemCount(), 0u);  // none left: as a sector without

  doc.undo();
  doc.undo();
  EXPECT_EQ(membersOf(doc), (std::vector<FactionId>{1, 2, 0, 2}));
  EXPECT_EQ(base->factions.faction(2).name, "Beta");  // the base never changes
}

TEST(SectorDocumentFactions, RefusedEditsChangeNothing) {
  SectorDocument doc(fourSystems());
  doc.addFaction(faction("Alpha"));
  doc.addFaction(faction("Beta"));
  // System 1 exists and 4 is one past the last, so the edit must be refused as a whole and not be
  // applied to system 1.
  const std::vector<std::size_t> beyond{1, 4};
  const std::vector<std::size_t> first{0};
  const struct {
    const char* what;
    std::function<void()> edit;
  } refused[] = {
      {"an empty name", [&] { doc.addFaction(faction("")); }},
      {"a name taken", [&] { doc.addFaction(faction("Beta")); }},
      {"a bad colour", [&] { doc.addFaction(faction("Gamma", "red")); }},
      {"a reach too long",
       [&] {
         doc.addFaction(Faction{"Gamma", "#000000", 16});
       }},
      {"a rename onto another", [&] { doc.changeFaction(1, faction("Beta")); }},
      {"a change of no faction", [&] { doc.changeFaction(3, faction("Gamma")); }},
      {"a change of none", [&] { doc.changeFaction(0, faction("Gamma")); }},
      {"a delete of no faction", [&] { doc.deleteFaction(3); }},
      {"a system beyond", [&] { doc.setFaction(beyond, 1); }},
      {"a faction beyond", [&] { doc.setFaction(first, 3); }},
  };
  // The cases share one document, so a refused edit that left a trace would also show in the cases
  // after it.
  for (const auto& entry : refused) {
    SCOPED_TRACE(entry.what);
    EXPECT_THROW(entry.edit(), Error);
    EXPECT_EQ(doc.factions().count(), 2u);
    EXPECT_EQ(doc.undoLabel(), "Add faction Beta");
    EXPECT_EQ(membersOf(doc), (std::vector<FactionId>{0, 0, 0, 0}));
  }
  EXPECT_EQ(doc.factionEditProblem(faction("Beta")),
            "Another faction of the sector is already named Beta.");
  EXPECT_EQ(doc.factionEditProblem(faction("Beta"), 2), std::nullopt);  // its own name
}

TEST(SectorDocumentFactions, SettingTheFactionSystemsHaveAddsNoStep) {
  SectorDocument doc(fourSystems());
  const std::vector<std::size_t> none;
  const std::vector<std::size_t> two{1, 2};
  doc.setFaction(two, kNoFaction);  // no factions yet: nothing to do
  EXPECT_FALSE(doc.canUndo());
  doc.addFaction(faction("Alpha"));
  doc.setFaction(none, 1);
  doc.setFaction(two, 1);
  // The repeat adds no step: a single undo below reaches the addition, where a second step would
  // still stand in between.
  doc.setFaction(two, 1);
  EXPECT_EQ(doc.undoLabel(), "Set faction of 2 systems");
  doc.undo();
  EXPECT_EQ(doc.undoLabel(), "Add faction Alpha");
}

TEST(SectorDocumentFactions, ANewEditAfterUndoDropsTheRedoneFactions) {
  SectorDocument doc(fourSystems());
  doc.addFaction(faction("Alpha"));
  doc.undo();
  // The rename touches no faction, yet it ends the redo of the addition, because both kinds of
  // edit share one history.
  doc.rename(0, "Tau");
  EXPECT_FALSE(doc.canRedo());
  EXPECT_TRUE(doc.editedSector()->factions.empty());
  EXPECT_EQ(doc.editedSector()->systems[0].name, "Tau");
}

}  // namespace
}  // namespace corv
