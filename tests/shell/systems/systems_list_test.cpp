/*
 * Checks the sorted and filtered list of systems by reading its rows back as text. The fixture
 * hands a six-system document and its route counts to the list; the tests then edit the document
 * and tell the list of it through systemEdited or factionsEdited, or show the document again,
 * before they read any rows. A larger test with random renames holds the list against a plain
 * stable sort, and the last one covers the case folding and name matching which that comparison
 * also relies on. Row numbers and system numbers are different things throughout: rows follow sort
 * and filter, systems the document.
 */
#include "shell/systems/systems_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "shell/systems/name_match.h"
#include "support/systems.h"

namespace corv {
namespace {

// Six systems: names in several scripts and cases, two with the same x and two with the same
// stars, three habitable, three linked, one noted.
std::shared_ptr<const KeptSector> sixSystems() {
  auto sector = std::make_shared<KeptSector>();
  sector->systems = {
      testing::makeSystem("Alpha", 5, 5, 0, {"G2"}),
      testing::makeSystem("beta", 8, 6, 1, {"K5", "M3"}),
      testing::makeSystem("Gamma", 10, 10, 2, {"M0"}),
      testing::makeSystem("\xC3\x89"
                          "CLAT",
                          1, 9, -3, {"F5"}),  // ÉCLAT
      testing::makeSystem("Alphard", 5, 2, 0, {"M0"}),
      testing::makeSystem("\xCE\xA9"
                          "mega",
                          3, 3, 3, {"A0"}),  // Ωmega
  };
  // Set once the list is filled, and pointing into the sector itself: the pointers stay good only
  // as long as the sector lives, which the shared pointer sees to.
  for (StarSystem& system : sector->systems)
    system.mParams = &sector->params;
  // Gives beta two routes, Alpha and Alphard one each and the other three none; the note goes to
  // system 3, ÉCLAT.
  sector->jumps = {{"Alpha", "beta"}, {"beta", "Alphard"}};
  sector->notes.set(3, {"", "a quiet world"});
  return sector;
}

// Goes by row, so the result shows the sort and the filter together: a system filtered out is
// missing here.
std::vector<std::string> names(const SystemsList& list) {
  std::vector<std::string> shown;
  for (std::size_t row = 0; row < list.rowCount(); ++row)
    shown.push_back(list.text(row, SystemColumn::kName));
  return shown;
}

class SystemsListTest : public ::testing::Test {
 protected:
  SystemsListTest() : sector(sixSystems()), document(sector) {
    list.show(&document, routeCounts(*sector));
  }
  // Stays as it was made, since edits go to the document: route counts taken from it later are
  // still those of the first two jumps.
  std::shared_ptr<const KeptSector> sector;
  SectorDocument document;
  // Declared after the document whose address it is given, so it is destroyed first.
  SystemsList list;
};

// Unsorted and unfiltered, a row's number equals its system's number, which is why row 1 is beta
// and rowOf(4) is 4.
TEST_F(SystemsListTest, RowsShowEveryColumnInTheSystemsOwnOrderAtFirst) {
  EXPECT_EQ(names(list), (std::vector<std::string>{"Alpha", "beta", "Gamma",
                                                   "\xC3\x89"
                                                   "CLAT",
                                                   "Alphard",
                                                   "\xCE\xA9"
                                                   "mega"}));
  std::vector<std::string> beta;
  // Goes through the columns by number, so the expected texts also pin the order of the enum:
  // name, x, y, z, stars, habitable, routes, faction, notes.
  for (std::size_t c = 0; c < kSystemColumnCount; ++c)
    beta.push_back(list.text(1, SystemColumn(c)));
  EXPECT_EQ(beta, (std::vector<std::string>{"beta", "8", "6", "1", "K5 M3", "yes", "2", "", ""}));
  EXPECT_EQ(list.text(3, SystemColumn::kZ), "-3");
  EXPECT_EQ(list.text(3, SystemColumn::kNotes), "yes");
  EXPECT_EQ(list.text(3, SystemColumn::kRoutes), "0");
  EXPECT_FALSE(list.hasFactions());
  EXPECT_EQ(list.rowOf(4), 4u);

  // A null document is allowed and gives an empty list.
  SystemsList none;
  none.show(nullptr, {});
  EXPECT_EQ(none.rowCount(), 0u);
  EXPECT_FALSE(none.hasDocument());
}

TEST_F(SystemsListTest, SortsByEachColumnWithTiesInTheSystemsOrder) {
  document.addFaction({"Zeta League", "#ff0000"});
  document.addFaction({"axis", "#00ff00"});
  const std::size_t gamma[] = {2};
  const std::size_t beta[] = {1};
  // Factions count from 1 in the order they were added: Gamma gets Zeta League and beta, with 2,
  // gets axis.
  document.setFaction(gamma, 1);
  document.setFaction(beta, 2);
  const std::string eclat =
      "\xC3\x89"
      "CLAT";
  const std::string omega =
      "\xCE\xA9"
      "mega";
  struct Case {
    SystemColumn column;
    bool descending;
    std::vector<std::string> order;
  };
  // A descending sort is not the ascending one read backwards, because ties keep the systems'
  // order both ways: Alpha and Alphard, both at x 5, come in that order in each. Texts compare
  // without case, so axis comes before Zeta League, though a byte comparison would put the capital
  // first. Systems with no faction come before both when sorting up.
  const Case cases[] = {
      {SystemColumn::kName, false, {"Alpha", "Alphard", "beta", "Gamma", eclat, omega}},
      {SystemColumn::kName, true, {omega, eclat, "Gamma", "beta", "Alphard", "Alpha"}},
      {SystemColumn::kX, false, {eclat, omega, "Alpha", "Alphard", "beta", "Gamma"}},
      {SystemColumn::kX, true, {"Gamma", "beta", "Alpha", "Alphard", omega, eclat}},
      {SystemColumn::kY, false, {"Alphard", omega, "Alpha", "beta", eclat, "Gamma"}},
      {SystemColumn::kZ, false, {eclat, "Alpha", "Alphard", "beta", "Gamma", omega}},
      {SystemColumn::kStars, false, {omega, eclat, "Alpha", "beta", "Gamma", "Alphard"}},
      {SystemColumn::kHabitable, false, {"Gamma", "Alphard", omega, "Alpha", "beta", eclat}},
      {SystemColumn::kHabitable, true, {"Alpha", "beta", eclat, "Gamma", "Alphard", omega}},
      {SystemColumn::kRoutes, true, {"beta", "Alpha", "Alphard", "Gamma", eclat, omega}},
      {SystemColumn::kFaction, false, {"Alpha", eclat, "Alphard", omega, "beta", "Gamma"}},
      {SystemColumn::kNotes, true, {eclat, "Alpha", "beta", "Gamma", "Alphard", omega}},
  };
  // The factions were added and set after the list was shown, so it is told once for all of these
  // edits before sorting.
  list.factionsEdited();
  for (const Case& c : cases) {
    list.sort({c.column, c.descending});
    EXPECT_EQ(names(list), c.order) << columnTitle(c.column) << (c.descending ? " down" : " up");
  }
  // The last case left the rows sorted by notes, so beta is at row 2 here; rowOf finds it whatever
  // the order.
  EXPECT_EQ(list.text(list.rowOf(1).value(), SystemColumn::kFaction), "axis");
  EXPECT_TRUE(list.hasFactions());

  // A click on a column sorts up, a second click on it down, another column up again.
  list.sortBy(SystemColumn::kX);
  // The list was last sorted by notes, so x counts as another column and starts upward.
  EXPECT_EQ(list.sortOrder(), (SortOrder{SystemColumn::kX, false}));
  list.sortBy(SystemColumn::kX);
  EXPECT_EQ(list.sortOrder(), (SortOrder{SystemColumn::kX, true}));
  list.sortBy(SystemColumn::kY);
  EXPECT_EQ(list.sortOrder(), (SortOrder{SystemColumn::kY, false}));
}

TEST_F(SystemsListTest, FiltersByNameAndByTheBoxes) {
  const std::string eclat =
      "\xC3\x89"
      "CLAT";
  const std::string omega =
      "\xCE\xA9"
      "mega";
  // Which boxes are checked: habitable, linked, noted.
  enum Boxes { kNone = 0, kHabitable = 1, kLinked = 2, kNoted = 4 };
  struct Case {
    std::string text;
    bool prefix;
    int boxes;
    std::vector<std::string> shown;
  };
  // The same letters tell the two ways of matching apart: "PHA" anywhere in the name finds Alpha
  // and Alphard, "pha" as a beginning finds nothing. Text and boxes must all hold: with "a",
  // habitable and linked, Alphard drops out for its M0 star and ÉCLAT for having no jump.
  const std::vector<Case> cases = {
      {"alph", false, kNone, {"Alpha", "Alphard"}},
      {"PHA", false, kNone, {"Alpha", "Alphard"}},
      {"pha", true, kNone, {}},
      {"B", true, kNone, {"beta"}},
      {"\xC3\xA9"
       "c",
       false,
       kNone,
       {eclat}},  // "éc" finds ÉCLAT
      {"\xCF\x89"
       "MEGA",
       false,
       kNone,
       {omega}},  // "ωMEGA" finds Ωmega
      {"a", false, kNone, {"Alpha", "beta", "Gamma", eclat, "Alphard", omega}},
      {"zz", false, kNone, {}},
      {"", false, kHabitable, {"Alpha", "beta", eclat}},
      {"", false, kLinked, {"Alpha", "beta", "Alphard"}},
      {"", false, kNoted, {eclat}},
      {"a", false, kHabitable | kLinked, {"Alpha", "beta"}},
      {"", false, kNone, {"Alpha", "beta", "Gamma", eclat, "Alphard", omega}},
  };
  for (const Case& c : cases) {
    // A new filter for each case, so no box stays checked from the case before.
    SystemsFilter filter;
    filter.text = c.text;
    filter.prefix = c.prefix;
    filter.habitable = (c.boxes & kHabitable) != 0;
    filter.linked = (c.boxes & kLinked) != 0;
    filter.noted = (c.boxes & kNoted) != 0;
    list.setFilter(filter);
    EXPECT_EQ(names(list), c.shown) << '"' << c.text << "\" " << c.boxes;
  }
  // The filter keeps the sort's order, and a new sort keeps the filter.
  list.setFilter({.text = "a", .prefix = false, .linked = true});
  // Of the linked systems beta is at x 8 and Alpha and Alphard both at 5, so sorting down puts
  // beta first and leaves the tied two in their own order.
  list.sort({SystemColumn::kX, true});
  EXPECT_EQ(names(list), (std::vector<std::string>{"beta", "Alpha", "Alphard"}));
  // Gamma has no jump and is filtered out, so it has no row, while systemCount still counts it.
  EXPECT_EQ(list.rowOf(2), std::nullopt);
  EXPECT_EQ(list.systemCount(), 6u);
  // A new document keeps both.
  list.show(&document, routeCounts(*sector));
  EXPECT_EQ(names(list), (std::vector<std::string>{"beta", "Alpha", "Alphard"}));
}

TEST_F(SystemsListTest, EditsMoveTheirRowWhereTheOrderAndFilterWantIt) {
  list.sort({SystemColumn::kName, false});
  // No name holds "aa" yet, so the list is empty until the rename brings system 2 in.
  list.setFilter({.text = "aa"});
  document.rename(2, "Aardvark");
  list.systemEdited(2);
  EXPECT_EQ(names(list), std::vector<std::string>{"Aardvark"});
  list.setFilter({});
  EXPECT_EQ(names(list).front(), "Aardvark");
  // Undo changes the document only; the list must be told of the system again, just as after the
  // edit itself. Gamma then returns to its place behind Alpha, Alphard and beta, at row 3.
  document.undo();
  list.systemEdited(2);
  EXPECT_EQ(names(list)[3], "Gamma");

  list.setFilter({.text = "", .noted = true});
  // The note lets Alpha through the filter, and its row goes before ÉCLAT because the sort by name
  // still holds. Undone, the row leaves again.
  document.setNote(0, NoteKind::kGameMaster, "the capital");
  list.systemEdited(0);
  EXPECT_EQ(names(list), (std::vector<std::string>{"Alpha",
                                                   "\xC3\x89"
                                                   "CLAT"}));
  document.undo();
  list.systemEdited(0);
  EXPECT_EQ(names(list), std::vector<std::string>{"\xC3\x89"
                                                  "CLAT"});

  // Sorted by faction, a faction set moves the rows; otherwise only their text changes.
  list.setFilter({});
  list.sort({SystemColumn::kFaction, true});
  document.addFaction({"Hegemony", "#0000ff"});
  const std::size_t omega[] = {5};
  document.setFaction(omega, 1);
  // One call covers both the new faction and its setting. Sorted down, the only system with a
  // faction, number 5, moves to row 0.
  list.factionsEdited();
  EXPECT_EQ(list.systemAt(0), 5u);
  EXPECT_EQ(list.text(0, SystemColumn::kFaction), "Hegemony");
}

TEST_F(SystemsListTest, RowsMadeAfterStructureEditsShowTheSystemsAsTheyAreNow) {
  // Deleting Alpha moves every later system down by one: beta becomes 0, Gamma 1, and so on to
  // Ωmega at 4. Nova is added at the end as 5, so there are six again. The edits below use these
  // new numbers.
  document.deleteSystems(std::vector<std::size_t>{0});
  document.addSystem({"Nova", {7, 7, 1}, {{"K0"}}});
  document.move(0, {12, 4, 0});  // beta, first now
  document.setStars(1, {"G5"});  // Gamma, habitable now
  for (const bool handed : {false, true}) {
    SCOPED_TRACE(handed ? "the edited sector handed over" : "the rows make it");
    // Route counts must match the document as it is now, one for each system; zeros will do, as no
    // routes are checked here. The edited sector may be handed along or left null, and the rows
    // must come out the same.
    list.show(&document, std::vector<std::uint32_t>(document.size()),
              handed ? document.editedSector() : nullptr);
    list.sort({SystemColumn::kName, true});
    // The filter outlives show(), so the habitable one from the first pass is cleared; otherwise
    // the second pass would find four rows, not six.
    list.setFilter({});
    ASSERT_EQ(list.rowCount(), 6u);
    const std::size_t nova = *list.rowOf(5);
    EXPECT_EQ(list.text(nova, SystemColumn::kName), "Nova");
    EXPECT_EQ(list.text(nova, SystemColumn::kStars), "K0");
    const std::size_t beta = *list.rowOf(0);
    EXPECT_EQ(list.text(beta, SystemColumn::kX), "12");
    list.setFilter({.text = "", .habitable = true});
    std::vector<std::string> habitable = names(list);
    // Sorted by bytes to leave the list's own order out of it: capitals come before small letters
    // and É, which starts with 0xC3, comes last.
    std::sort(habitable.begin(), habitable.end());
    EXPECT_EQ(habitable, (std::vector<std::string>{"Gamma", "Nova", "beta",
                                                   "\xC3\x89"
                                                   "CLAT"}));
  }
}

TEST(SystemsListOrder, AgreesWithAPlainSortOfWholeNamesAfterManyEdits) {
  // Long names alike in their first eight bytes, so that whole names decide; renames enough to
  // repack the names' block.
  auto sector = std::make_shared<KeptSector>();
  // A fixed seed, so each run makes the same names and edits.
  std::mt19937 random(7);
  for (int i = 0; i < 400; ++i) {
    // Ending in i makes every name unique even when the random number repeats, and the two
    // spellings of the beginning make case matter.
    const std::string name = std::string(i % 2 ? "Longprefix-" : "LONGPREFIX-") +
                             std::to_string(random() % 1000) + "-" + std::to_string(i);
    sector->systems.push_back(testing::makeSystem(name, random() % 9, 1, 0, {"M0"}));
  }
  for (StarSystem& system : sector->systems)
    system.mParams = &sector->params;
  SectorDocument document(sector);
  SystemsList list;
  list.show(&document, routeCounts(*sector));
  list.sort({SystemColumn::kName, true});
  // Both old and new names can pass: "Longprefix-123-4" holds "x-1", and so does
  // "Longprefix-x-15-7". Renames therefore carry systems in and out of the filter as well as along
  // the order.
  list.setFilter({.text = "x-1"});
  for (int i = 0; i < 1500; ++i) {
    const std::size_t system = random() % 400;
    document.rename(system, "Longprefix-x-" + std::to_string(i) + "-" + std::to_string(system));
    list.systemEdited(system);
  }
  // Works the answer out from the document at the time of the call, without the list: sort all 400
  // systems, then drop those the filter rejects.
  const auto expected = [&](bool descending) {
    std::vector<std::size_t> systems(400);
    std::iota(systems.begin(), systems.end(), 0);
    std::stable_sort(systems.begin(), systems.end(), [&](std::size_t a, std::size_t b) {
      const auto key = [&](std::size_t s) {
        // The folded name decides first and the name as written settles those that differ only in
        // case.
        return std::make_pair(foldCase(document.name(s)), document.name(s));
      };
      // Swapping the operands, rather than reversing the result, would leave equal keys in the
      // systems' order.
      return descending ? key(b) < key(a) : key(a) < key(b);
    });
    std::vector<std::string> shown;
    for (std::size_t s : systems)
      if (foldCase(document.name(s)).find("x-1") != std::string::npos)
        shown.push_back(document.name(s));
    return shown;
  };
  // Checks the rows as 1500 single edits left them; the sort after it checks a full new ordering
  // of the same names.
  EXPECT_EQ(names(list), expected(true));
  list.sort({SystemColumn::kName, false});
  EXPECT_EQ(names(list), expected(false));
}

TEST(NameMatch, FoldsTheCapitalsOfTheCommonScriptsAndNothingElse) {
  struct Case {
    const char* text;
    const char* folded;
  };
  // Folding is more than adding a fixed step to a byte. Σ and Ё change their lead byte too, Ÿ goes
  // back to the block of the Latin-1 letters, and × lies amid the capitals À to Þ yet has no small
  // form.
  const Case cases[] = {
      {"AbC-09", "abc-09"},
      {"\xC3\x80\xC3\x89\xC3\x9E", "\xC3\xA0\xC3\xA9\xC3\xBE"},                  // ÀÉÞ
      {"\xC3\x97\xC3\x9F", "\xC3\x97\xC3\x9F"},                                  // × and ß stay
      {"\xC5\x81\xC4\x84\xC5\xBB\xC5\xB8", "\xC5\x82\xC4\x85\xC5\xBC\xC3\xBF"},  // ŁĄŻŸ
      {"\xCE\x91\xCE\xA3", "\xCE\xB1\xCF\x83"},                                  // ΑΣ
      {"\xD0\x96\xD0\x81", "\xD0\xB6\xD1\x91"},                                  // ЖЁ
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},                  // 日本 stay
      {"A\xFF"
       "B\xC3",
       "a\xFF"
       "b\xC3"},  // broken bytes stay
  };
  for (const Case& c : cases)
    EXPECT_EQ(foldCase(c.text), c.folded) << c.text;
  // The matcher folds the text it is given, but the name must come folded already. With true, the
  // text has to begin the name, so "cl" fails on Éclat; a matcher made without text accepts any
  // name.
  EXPECT_TRUE(NameMatch("ÉC", true).matches(foldCase("Éclat")));
  EXPECT_FALSE(NameMatch("cl", true).matches(foldCase("Éclat")));
  EXPECT_TRUE(NameMatch().matches("anything"));
}

}  // namespace
}  // namespace corv
