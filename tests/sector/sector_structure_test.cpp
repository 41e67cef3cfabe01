// The document's structure edits, each checked on the sector written out: its data file and its
// JSON document, byte for byte against the sector the edit should make, then undone and redone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "sector/sector_document.h"
#include "sectordata/datafile/load_data.h"
#include "sectordata/datafile/write_data.h"
#include "sectordata/json/write_json.h"
#include "stars/random_source.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

// A system of a sketched sector, with its notes and faction (0 for none).
struct Sketched {
  std::string name;
  // x, y and z in cells; z may be negative.
  CellPosition3 at;
  std::vector<std::string> stars;
  SystemNotes notes{};
  // sketch() makes at most one faction, so the ids in use here are 0 and 1.
  FactionId faction = kNoFaction;
};

// A sector of `systems` and `jumps`, with the faction "Kethrani" when any system has it.
std::shared_ptr<const KeptSector> sketch(const std::vector<Sketched>& systems,
                                         const std::vector<Jump>& jumps) {
  auto sector = std::make_shared<KeptSector>();
  bool anyFaction = false;
  for (const Sketched& s : systems) {
    sector->systems.push_back(makeSystem(s.name, s.at[0], s.at[1], s.at[2], s.stars));
    sector->systems.back().mParams = &sector->params;
    // Notes go by index, and the system just added is the last one. A system without notes gets no
    // entry, as in an edited sector.
    if (!s.notes.empty()) sector->notes.set(sector->systems.size() - 1, s.notes);
    anyFaction = anyFaction || s.faction != kNoFaction;
  }
  if (anyFaction) {
    // Sized to the systems so that assign() has a place for each of them. Without any member the
    // list stays empty, as it does in a document that has no factions.
    sector->factions = FactionList(systems.size());
    // The first faction added gets id 1, the number the sketches use.
    sector->factions.add(Faction{"Kethrani", "#cc3344"});
    for (std::size_t i = 0; i < systems.size(); ++i)
      sector->factions.assign(i, systems[i].faction);
  }
  sector->jumps = jumps;
  return sector;
}

// The sector as the writers give it: its data file, then its JSON document.
std::string written(const KeptSector& sector) {
  // The notes and factions go to the JSON document alone, so the data file's text by itself would
  // not show an edit that lost them.
  return sectorDataText(sector.systems, sector.jumps) + "----\n" +
         sectorJsonText(sector.params, sector.systems, sector.jumps, &sector.notes,
                        &sector.factions);
}

// The data file of `sector` read back by the data file's reader and written again.
std::string readBack(const KeptSector& sector) {
  // Seeded with a fixed number, so that whatever the reader may draw comes out the same in each
  // run.
  MersenneSource random(1);
  std::ostringstream diagnostics;
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  loadDataText(sectorDataText(sector.systems, sector.jumps), "edited.dat", sector.params, random,
               diagnostics, systems, jumps);
  return sectorDataText(systems, jumps);
}

// The braces hold, in order, the name, cell, star types, notes and faction; the last two fall back
// to none.
const Sketched kS000{"S000", {1, 1, 0}, {"G2"}};
const Sketched kS001{"S001", {4, 1, 0}, {"K5"}, {}, 1};
// Has two stars, both kinds of note and a faction, but no route in the fixture, so it shows
// whether these survive the edits of other systems.
const Sketched kS002{"S002", {1, 5, 2}, {"M3", "WD"}, {"gm two", "players two"}, 1};
const Sketched kS003{"S003", {9, 9, 0}, {"F0"}};

// S000 - S001 - S003, and S002 alone with notes; S001 and S002 are Kethrani.
std::shared_ptr<const KeptSector> fixture() {
  // The index of a system is the number in its name, which the edits below count on.
  return sketch({kS000, kS001, kS002, kS003}, {{"S000", "S001"}, {"S001", "S003"}});
}

// Takes the system by value, so the shared constant it is called with stays as it is.
Sketched with(Sketched system, CellPosition3 at) {
  system.at = at;
  return system;
}

Sketched withStars(Sketched system, std::vector<std::string> stars) {
  system.stars = std::move(stars);
  return system;
}

// One edit or a chain of them, with the label of its last step and the sector it should make. That
// sector is sketched from scratch and not taken from a document, so the two sides of the
// comparison are reached in separate ways.
struct StructureCase {
  std::string what;
  std::function<void(SectorDocument&)> edit;
  std::string label;
  std::shared_ptr<const KeptSector> expected;
};

// Each case compares three points: after the edit, after undoing everything and after redoing
// everything. The written text also shows the order of systems and routes, so an undo that put a
// route back in another place would fail.
TEST(SectorStructure, EachEditWritesTheSectorItMakesAndUndoAndRedoFollow) {
  const Sketched nova{"Nova", {3, 3, -1}, {"G2", "M0"}};
  // A link is stored and labelled with the earlier system first, however the pair is given:
  // link(3, 2) makes S002 - S003, at the end of the routes. Unlinking finds the route either way
  // round, but its label keeps the order given.
  const StructureCase cases[] = {
      {"link", [](SectorDocument& d) { d.link(0, 2); }, "Link S000 and S002",
       sketch({kS000, kS001, kS002, kS003},
              {{"S000", "S001"}, {"S001", "S003"}, {"S000", "S002"}})},
      {"link, the later system named first", [](SectorDocument& d) { d.link(3, 2); },
       "Link S002 and S003",
       sketch({kS000, kS001, kS002, kS003},
              {{"S000", "S001"}, {"S001", "S003"}, {"S002", "S003"}})},
      {"unlink", [](SectorDocument& d) { d.unlink(1, 0); }, "Unlink S001 and S000",
       sketch({kS000, kS001, kS002, kS003}, {{"S001", "S003"}})},
      {"add",
       [&](SectorDocument& d) {
         // The new system goes behind the four that exist, so its index is the old size.
         EXPECT_EQ(d.addSystem({"Nova", {3, 3, -1}, {{"G2", "M0"}}}), 4u);
       },
       "Add system Nova",
       sketch({kS000, kS001, kS002, kS003, nova}, {{"S000", "S001"}, {"S001", "S003"}})},
      {"delete one", [](SectorDocument& d) { d.deleteSystems(std::vector<std::size_t>{1}); },
       "Delete S001", sketch({kS000, kS002, kS003}, {})},
      {"delete several",
       [](SectorDocument& d) {
         // Index 2 is given twice and out of order but counts once, so the label says 2 systems.
         // S001 and S003 remain with the route between them, while S000 - S001 goes with S000.
         d.deleteSystems(std::vector<std::size_t>{2, 0, 2});
       },
       "Delete 2 systems", sketch({kS001, kS003}, {{"S001", "S003"}})},
      {"move",
       [](SectorDocument& d) {
         // Routes hold names and no positions, so the move leaves them alone.
         d.move(1, {6, 0, -3});
       },
       "Move S001",
       sketch({kS000, with(kS001, {6, 0, -3}), kS002, kS003},
              {{"S000", "S001"}, {"S001", "S003"}})},
      {"stars",
       [](SectorDocument& d) {
         d.setStars(2, {"K1III", "BH", "G0"});
       },
       "Edit stars of S002",
       sketch({kS000, kS001, withStars(kS002, {"K1III", "BH", "G0"}), kS003},
              {{"S000", "S001"}, {"S001", "S003"}})},
      {"add, link it, delete what stood before it, rename it",
       [](SectorDocument& d) {
         // Nova comes in at index 4 and is linked to S003. Deleting index 1 takes S001 with both
         // its routes and moves Nova down to 3, the index the rename has to use. The one route
         // left follows the new name.
         d.addSystem({"Nova", {3, 3, -1}, {{"G2", "M0"}}});
         d.link(4, 3);
         d.deleteSystems(std::vector<std::size_t>{1});
         d.rename(3, "Nova Prime");
       },
       "Rename Nova",
       sketch({kS000, kS002, kS003, {"Nova Prime", {3, 3, -1}, {"G2", "M0"}}},
              {{"S003", "Nova Prime"}})},
      {"rename a system with routes, then delete another",
       [](SectorDocument& d) {
         // S002 has no routes, so both routes of the renamed system stay and must still read Mid
         // after the delete.
         d.rename(1, "Mid");
         d.deleteSystems(std::vector<std::size_t>{2});
       },
       "Delete S002",
       sketch({kS000, {"Mid", {4, 1, 0}, {"K5"}, {}, 1}, kS003},
              {{"S000", "Mid"}, {"Mid", "S003"}})},
      {"delete a system that was linked, after a rename and a move",
       [](SectorDocument& d) {
         // The system has two routes by the time it goes: the one to S001, made under its old
         // name, and the one to S002. The delete has to find both under the name Far, leaving S000
         // - S001.
         d.rename(3, "Far");
         d.link(2, 3);
         d.move(3, {2, 2, 2});
         d.deleteSystems(std::vector<std::size_t>{3});
       },
       "Delete Far", sketch({kS000, kS001, kS002}, {{"S000", "S001"}})},
  };
  const std::string before = written(*fixture());
  for (const StructureCase& c : cases) {
    SCOPED_TRACE(c.what);
    SectorDocument doc(fixture());
    c.edit(doc);
    const std::string after = written(*c.expected);
    EXPECT_EQ(written(*doc.editedSector()), after);
    EXPECT_EQ(doc.undoLabel(), c.label);
    EXPECT_TRUE(doc.modified());
    // The cases make from one to four steps, so the loop runs until the history is used up.
    while (doc.canUndo())
      doc.undo();
    EXPECT_EQ(written(*doc.editedSector()), before);
    EXPECT_FALSE(doc.modified());
    while (doc.canRedo())
      doc.redo();
    EXPECT_EQ(written(*doc.editedSector()), after);
    EXPECT_EQ(doc.size(), c.expected->systems.size());
    // The edited sector must also pass through the data file's reader and come out with the text
    // of the expected one.
    EXPECT_EQ(readBack(*doc.editedSector()),
              sectorDataText(c.expected->systems, c.expected->jumps));
  }
}

TEST(SectorStructure, TheStructureStampChangesWithTheStructureAlone) {
  SectorDocument doc(fixture());
  std::uint64_t seen = doc.structureStamp();
  // Compares with the stamp seen at the last call and then moves on to the present one, so each
  // call asks about the time since the one before.
  const auto changed = [&] {
    const bool did = doc.structureStamp() != seen;
    seen = doc.structureStamp();
    return did;
  };
  // Names, notes and faction membership are not structure, so these three steps leave the stamp
  // alone.
  doc.rename(0, "Home");
  doc.setNote(0, NoteKind::kPlayers, "a note");
  doc.setFaction(std::vector<std::size_t>{0}, 1);
  EXPECT_FALSE(changed());
  doc.link(0, 2);
  EXPECT_TRUE(changed());
  doc.undo();
  EXPECT_TRUE(changed());
  doc.redo();
  EXPECT_TRUE(changed());
  // Takes back the link for the second time. The two undos after the check fall within the edits
  // that are not structure.
  doc.undo();
  EXPECT_TRUE(changed());
  doc.undo();  // the faction
  doc.undo();  // the note
  EXPECT_FALSE(changed());
}

TEST(SectorStructure, ADeletedSystemComesBackAtItsIndexWithItsRoutesNotesAndFaction) {
  SectorDocument doc(fixture());
  // S000 and S003 are left, and S003 moves from index 3 to 1. Both routes of the fixture end at
  // S001, so both go.
  doc.deleteSystems(std::vector<std::size_t>{1, 2});
  EXPECT_EQ(doc.size(), 2u);
  EXPECT_EQ(doc.name(1), "S003");
  EXPECT_TRUE(doc.linkedSystems(0).empty());
  EXPECT_EQ(doc.factions().systemCount(), 2u);
  EXPECT_EQ(doc.factions().memberOf(1), kNoFaction);
  // Kept in a variable so that the undo runs before size() is read: the arguments of one call have
  // no fixed order, and the undo takes the size from 2 to 4.
  const std::size_t touched = doc.undo();
  EXPECT_EQ(touched, doc.size());  // several systems: none in particular
  EXPECT_EQ(doc.name(2), "S002");
  EXPECT_EQ(doc.notes(2), kS002.notes);
  EXPECT_EQ(doc.factions().memberOf(1), 1);
  EXPECT_EQ(doc.linkedSystems(1), (std::vector<std::size_t>{0, 3}));

  // S001, S002 and S003 move to 0, 1 and 2, so their route now joins 0 and 2.
  doc.deleteSystems(std::vector<std::size_t>{0});
  EXPECT_EQ(doc.linkedSystems(0), (std::vector<std::size_t>{2}));  // S001 - S003
  EXPECT_EQ(doc.undo(), 0u);
  // Undoing the delete of one system gives its index, as it is there again. Redoing it has no
  // system to name and gives the size after the delete, 3.
  const std::size_t deleted = doc.redo();
  EXPECT_EQ(deleted, doc.size());  // the system is gone
}

TEST(SectorStructure, EditsOfAnAddedSystemFollowItThroughDeletesBeforeIt) {
  SectorDocument doc(fixture());
  const std::size_t nova = doc.addSystem({"Nova", {3, 3, 1}, {{"G2"}}});
  doc.setNote(nova, NoteKind::kPlayers, "new");
  doc.setFaction(std::vector<std::size_t>{nova}, 1);
  // Moves Nova from 4 to 3. Its note and faction were set while it stood at 4 and must now be
  // found at 3.
  doc.deleteSystems(std::vector<std::size_t>{0});
  EXPECT_EQ(doc.name(3), "Nova");
  EXPECT_EQ(doc.notes(3).players, "new");
  EXPECT_EQ(doc.factions().memberOf(3), 1);
  const auto edited = doc.editedSector();
  EXPECT_EQ(edited->notes.notesOf(3).players, "new");
  // The entries are for S001, S002, S003 and Nova; that of S000 is gone from the front.
  EXPECT_EQ(edited->factions.membership(), (std::vector<FactionId>{1, 1, 0, 1}));
  // The first undo brings S000 back and Nova to 4, the second takes its faction. The next two take
  // the note and then the addition.
  doc.undo();
  doc.undo();
  EXPECT_EQ(doc.factions().memberOf(4), kNoFaction);
  doc.undo();
  doc.undo();
  EXPECT_EQ(doc.size(), 4u);
  EXPECT_EQ(doc.editedSector()->factions.systemCount(), 4u);
  // A new edit drops the addition undone; the next one takes its place.
  doc.addSystem({"Other", {2, 2, 0}, {{"M1"}}});
  EXPECT_TRUE(doc.notes(4).empty());
  EXPECT_EQ(doc.factions().memberOf(4), kNoFaction);
  EXPECT_FALSE(doc.canRedo());
}

TEST(SectorStructure, TheDistanceIsTheMapsAndFollowsAMove) {
  SectorDocument doc(fixture());
  EXPECT_EQ(doc.distance(0, 1), 3);
  EXPECT_EQ(doc.distance(0, 2), 4);  // sqrt(0 + 16 + 4) = 4.47
  doc.move(0, {1, 2, 0});
  EXPECT_EQ(doc.distance(0, 2), 4);  // sqrt(13) = 3.6
  EXPECT_EQ(doc.distance(2, 0), 4);
  doc.move(0, {1, 1, 9});
  // The unrounded distance is sqrt(9 + 0 + 81) = 9.49; roundedDistance() gives the expected value,
  // which holds the document to the same rounding.
  EXPECT_EQ(doc.distance(0, 1), roundedDistance(CellPosition3{1, 1, 9}, CellPosition3{4, 1, 0}));
  EXPECT_EQ(doc.system(0).z, 9);
  // The map position holds x and y alone, so a change of z leaves it as it was.
  EXPECT_EQ(doc.system(0).mapPos, (CellPos{1, 1}));
}

TEST(SectorStructure, HabitableFollowsTheStarsAndRoutesStay) {
  SectorDocument doc(fixture());
  EXPECT_TRUE(doc.system(1).hasHabitable());
  // The habitable answer and the star count are not edited themselves; they have to follow from
  // the new list.
  doc.setStars(1, {"M2", "WD"});
  EXPECT_FALSE(doc.system(1).hasHabitable());
  EXPECT_EQ(doc.system(1).nStars, 2);
  EXPECT_EQ(doc.linkedSystems(1), (std::vector<std::size_t>{0, 3}));
  doc.setStars(1, {"M2", "WD"});  // the stars it has
  // A second step would bear this same label. The undo below, which leaves nothing more to undo,
  // shows that the repeat added none.
  EXPECT_EQ(doc.undoLabel(), "Edit stars of S001");
  doc.undo();
  EXPECT_FALSE(doc.canUndo());
  doc.move(1, {4, 1, 0});  // where it is
  EXPECT_FALSE(doc.canUndo());
}

TEST(SectorStructure, RefusedEditsSayWhyAndChangeNothing) {
  // The query must give beforehand the very words the edit throws with. Both lambdas of a case
  // take the same arguments, so a change to one has to be made in the other.
  const struct {
    std::string what;
    std::function<std::optional<std::string>(const SectorDocument&)> problem;
    std::function<void(SectorDocument&)> edit;
    std::string reason;
  } cases[] = {
      {"link to itself", [](const SectorDocument& d) { return d.linkProblem(2, 2); },
       [](SectorDocument& d) { d.link(2, 2); }, "A system cannot be linked to itself."},
      {"link that exists", [](const SectorDocument& d) { return d.linkProblem(1, 0); },
       [](SectorDocument& d) { d.link(1, 0); }, "S001 and S000 are linked already."},
      {"unlink of no route", [](const SectorDocument& d) { return d.unlinkProblem(0, 3); },
       [](SectorDocument& d) { d.unlink(0, 3); }, "No jump route joins S000 and S003."},
      {"a name in use",
       [](const SectorDocument& d) {
         return d.addProblem({"S002", {1, 1, 0}, {}});
       },
       [](SectorDocument& d) {
         d.addSystem({"S002", {1, 1, 0}, {}});
       },
       "Another system of the sector is already named S002."},
      {"a name the data file cannot keep",
       [](const SectorDocument& d) {
         // The name holds the very characters that separate two quoted names, so a link line with
         // it could be split in more than one place.
         return d.addProblem({"A\" \"B", {1, 1, 0}, {}});
       },
       [](SectorDocument& d) {
         d.addSystem({"A\" \"B", {1, 1, 0}, {}});
       },
       "The name holds \" \" (double quote, blank, double quote), which would make the data "
       "file's link lines ambiguous."},
      {"a negative x",
       [](const SectorDocument& d) {
         return d.addProblem({"New", {-1, 1, 0}, {}});
       },
       [](SectorDocument& d) {
         d.addSystem({"New", {-1, 1, 0}, {}});
       },
       "The data file cannot keep a negative x."},
      {"no star",
       [](const SectorDocument& d) {
         // The inner braces are a list without stars, which is refused. A plain {} as in the cases
         // above gives no list at all, like the std::nullopt that has the stars drawn.
         return d.addProblem({"New", {1, 1, 0}, {{}}});
       },
       [](SectorDocument& d) {
         d.addSystem({"New", {1, 1, 0}, {{}}});
       },
       "A system needs at least one star."},
      {"a type the map cannot draw",
       [](const SectorDocument& d) {
         // G2 can be drawn, so one bad type is enough to refuse the whole list.
         return d.starsEditProblem(0, {"G2", "X9"});
       },
       [](SectorDocument& d) {
         d.setStars(0, {"G2", "X9"});
       },
       "The map cannot draw the spectral type X9."},
      {"an empty type",
       [](const SectorDocument& d) {
         return d.starsEditProblem(0, {"G2", ""});
       },
       [](SectorDocument& d) {
         d.setStars(0, {"G2", ""});
       },
       "A spectral type is empty."},
      {"a negative y",
       [](const SectorDocument& d) {
         return d.moveProblem(0, {1, -4, 0});
       },
       [](SectorDocument& d) {
         d.move(0, {1, -4, 0});
       },
       "The data file cannot keep a negative y."},
      {"a z too far to draw",
       [](const SectorDocument& d) {
         // 2 to the power 53 is twice the limit in the message, 2 to the power 52. The sign is not
         // the reason: z may be negative, unlike x and y.
         return d.moveProblem(0, {1, 1, -(std::int64_t{1} << 53)});
       },
       [](SectorDocument& d) {
         d.move(0, {1, 1, -(std::int64_t{1} << 53)});
       },
       "The map cannot draw a system whose z is beyond 4503599627370496 cells."},
  };
  const std::string before = written(*fixture());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SectorDocument doc(fixture());
    EXPECT_EQ(c.problem(doc), c.reason);
    try {
      c.edit(doc);
      ADD_FAILURE() << "not refused";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
      EXPECT_EQ(e.message(), c.reason);
    }
    EXPECT_FALSE(doc.canUndo());
    EXPECT_EQ(written(*doc.editedSector()), before);
  }
}

TEST(SectorStructure, EditsTakeSystemsOfTheSectorOnly) {
  SectorDocument doc(fixture());
  // The fixture has indices 0 to 3. A query throws for an index beyond them, as the edits do, and
  // does not return a reason.
  EXPECT_THROW(doc.link(0, 4), Error);
  EXPECT_THROW(doc.linkProblem(9, 0), Error);
  EXPECT_THROW(doc.move(4, {1, 1, 1}), Error);
  EXPECT_THROW(doc.deleteSystems(std::vector<std::size_t>{0, 4}), Error);
  EXPECT_THROW(doc.system(4), Error);
  doc.deleteSystems(std::vector<std::size_t>{3});
  // Index 3 was good before the delete; the check goes by the present size, 3.
  EXPECT_THROW(doc.setStars(3, {"G2"}), Error);
  doc.deleteSystems(std::vector<std::size_t>{});
  // Deleting an empty list added no step, so the label is still that of the delete before it.
  EXPECT_EQ(doc.undoLabel(), "Delete S003");
}

// A sector read with a name twice: its routes join the first system of the name.
TEST(SectorStructure, ASecondSystemOfANameIsLinkedOnlyOnceTheFirstIsGone) {
  SectorDocument doc(
      sketch({{"X", {1, 1, 0}, {"G2"}}, {"Y", {2, 1, 0}, {"G2"}}, {"X", {3, 1, 0}, {"G2"}}},
             {{"X", "Y"}}));
  // Routes are kept by name, so X - Y can mean just one of the two systems called X, the one at
  // index 0. Index 2 therefore has none.
  EXPECT_EQ(doc.linkedSystems(0), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(doc.linkedSystems(2).empty());
  EXPECT_EQ(doc.linkProblem(2, 1),
            "Another system before this X bears its name, and a link would join that one: rename "
            "this one first.");
  // Y and the second X move to 0 and 1. The name is now borne once, so a link by name reaches the
  // right system.
  doc.deleteSystems(std::vector<std::size_t>{0});
  EXPECT_EQ(doc.linkProblem(1, 0), std::nullopt);
  doc.link(1, 0);
  EXPECT_EQ(doc.editedSector()->jumps, (std::vector<Jump>{{"Y", "X"}}));
}

TEST(SectorStructure, UnlinkTakesEveryRouteOfThePairAtOnce) {
  SectorDocument doc(
      sketch({kS000, kS001, kS003}, {{"S000", "S001"}, {"S001", "S003"}, {"S001", "S000"}}));
  // Two routes join the pair, written in opposite directions, so the neighbour is listed once for
  // each.
  EXPECT_EQ(doc.linkedSystems(0), (std::vector<std::size_t>{1, 1}));
  doc.unlink(0, 1);
  EXPECT_EQ(doc.editedSector()->jumps, (std::vector<Jump>{{"S001", "S003"}}));
  EXPECT_EQ(doc.unlinkProblem(0, 1), "No jump route joins S000 and S001.");
  // The two routes must return to first and third place, around the one that stayed, and not to
  // the end.
  doc.undo();
  EXPECT_EQ(doc.editedSector()->jumps,
            (std::vector<Jump>{{"S000", "S001"}, {"S001", "S003"}, {"S001", "S000"}}));
}

TEST(SectorStructure, DrawnStarsComeFromTheDocumentsStreamAndARedoKeepsThem) {
  // std::nullopt in place of the stars has the document draw them; behind the fixture's four
  // systems the new one is at index 4.
  const auto addDrawn = [](SectorDocument& doc) {
    doc.addSystem({"Drawn", {5, 5, 0}, std::nullopt});
    return doc.system(4).stars;
  };
  SectorDocument doc(fixture(), 41);
  SectorDocument same(fixture(), 41);
  const std::vector<std::string> stars = addDrawn(doc);
  EXPECT_EQ(addDrawn(same), stars);
  // A plain source with the same seed gives the same stars, so the document must pass its seed on
  // unchanged and draw nothing before the first addition.
  MersenneSource stream(41);
  std::ostringstream unused;
  EXPECT_EQ(StarSystem::drawStars(stream, unused), stars);
  EXPECT_EQ(doc.system(4).nStars, static_cast<std::int64_t>(stars.size()));
  doc.undo();
  // The redo has to bring back the stars already drawn; drawing again would go on in the stream
  // and could give others.
  doc.redo();
  EXPECT_EQ(doc.system(4).stars, stars);
  EXPECT_NE(documentDrawSeed(41), documentDrawSeed(42));
}

}  // namespace
}  // namespace corv
