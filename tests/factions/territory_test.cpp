/*
 * Checks which faction owns each cell of a box, given the systems' positions, their factions and
 * the factions' reaches. Most cases are small drawings: territoryOf turns a Case into a Territory,
 * drawn turns that back into rows of letters, and the two drawings are compared. The letters stand
 * for ids in order, 'A' for 1 and 'B' for 2, in both directions. The last tests cover what a
 * drawing cannot show: cells outside the box, refused arguments and extreme coordinates.
 */
#include "factions/territory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/error.h"

namespace corv {
namespace {

// A hand-made sector: factions A, B, ... with their reaches, member systems by (x, y, letter;
// '.' for none), and the expected owner of each cell of the box drawn row by row ('.' neutral).
struct Member {
  std::int64_t x, y;
  char faction;
};
struct Case {
  std::string name;
  std::vector<std::int64_t> reaches;
  std::vector<Member> systems;
  CellBox box;
  std::vector<std::string> expected;
};

// Names a case in test output rather than dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> drawn(const Territory& t) {
  std::vector<std::string> rows;
  // The loops run over the box's own coordinates, which may be negative, so the first row and
  // letter belong to the box's top left cell wherever it lies.
  for (std::int64_t y = t.box().y; y < t.box().y + t.box().height; ++y) {
    std::string row;
    for (std::int64_t x = t.box().x; x < t.box().x + t.box().width; ++x) {
      const FactionId owner = t.ownerOf(x, y);
      row += owner == kNoFaction ? '.' : static_cast<char>('A' + owner - 1);
    }
    rows.push_back(row);
  }
  return rows;
}

Territory territoryOf(const Case& c) {
  std::vector<CellPos> positions;
  FactionList factions(c.systems.size());
  for (std::size_t i = 0; i < c.reaches.size(); ++i) {
    // Adding in the order of the reaches gives the ids that the letters count on, and the
    // differing names keep the list from refusing one as a duplicate. The factions must be there
    // before any system is assigned.
    factions.add({std::string("Faction ") + static_cast<char>('A' + i), "#ff8800", c.reaches[i]});
  }
  for (std::size_t i = 0; i < c.systems.size(); ++i) {
    // A system without a faction gets its position too, so that index i means the same system in
    // the positions and in the faction list.
    positions.push_back({c.systems[i].x, c.systems[i].y});
    if (c.systems[i].faction != '.') {
      factions.assign(i, static_cast<FactionId>(c.systems[i].faction - 'A' + 1));
    }
  }
  return Territory(positions, factions, c.box);
}

// Faction A's members every other cell round the edge of a 7 x 7 box, and a system in the middle
// that belongs to `middle`.
std::vector<Member> ring(char middle) {
  std::vector<Member> members;
  for (std::int64_t i = 1; i <= 7; i += 2) {
    members.push_back({i, 1, 'A'});
    members.push_back({i, 7, 'A'});
  }
  // Rows 1 and 7 already hold the corners, so the sides add only rows 3 and 5, which makes twelve
  // members round the edge.
  for (std::int64_t i = 3; i <= 5; i += 2) {
    members.push_back({1, i, 'A'});
    members.push_back({7, i, 'A'});
  }
  members.push_back({4, 4, middle});
  return members;
}

class TerritoryRule : public testing::TestWithParam<Case> {};

TEST_P(TerritoryRule, OwnsEachCellAsExpected) {
  EXPECT_EQ(drawn(territoryOf(GetParam())), GetParam().expected);
}

// Only members whose reach covers a cell compete for it, and the nearest of those wins. In
// ALongReachLosesToANearerShortOne, cell 1 is 2 from A, whose reach is 1, and 6 from B, whose
// reach is 6, so B owns it although A is nearer; at cell 4 A is 1 away and B 3, so A wins.
// Distance is straight-line: in ReachIsADiscInThePlane, (4, 4) lies 1 + 1 = 2 from the centre in
// squares, within 2 * 2 = 4, while (5, 4) lies 4 + 1 = 5 and is out.
INSTANTIATE_TEST_SUITE_P(
    HandMadeSectors, TerritoryRule,
    testing::Values(
        Case{"ReachIsADiscInThePlane",
             {2},
             {{3, 3, 'A'}},
             {1, 1, 5, 5},
             {"..A..", ".AAA.", "AAAAA", ".AAA.", "..A.."}},
        Case{"ReachZeroHoldsTheSystemsCellOnly",
             {0},
             {{2, 2, 'A'}},
             {1, 1, 3, 3},
             {"...", ".A.", "..."}},
        Case{"NearestMemberWins", {3, 3}, {{1, 1, 'A'}, {6, 1, 'B'}}, {1, 1, 6, 1}, {"AAABBB"}},
        Case{"EquallyNearTwoFactionsIsNeutral",
             {3, 3},
             {{1, 1, 'A'}, {5, 1, 'B'}},
             {1, 1, 5, 1},
             {"AA.BB"}},
        Case{"EquallyNearOneFactionIsNotATie",
             {3},
             {{1, 1, 'A'}, {5, 1, 'A'}},
             {1, 1, 5, 1},
             {"AAAAA"}},
        Case{"ANearerMemberEndsATie",
             {3, 3},
             {{1, 1, 'A'}, {5, 1, 'B'}, {3, 2, 'B'}},
             {1, 1, 5, 1},
             {"AABBB"}},
        Case{"ALongReachLosesToANearerShortOne",
             {1, 6},
             {{3, 1, 'A'}, {7, 1, 'B'}},
             {1, 1, 8, 1},
             {"BAAABBBB"}},
        Case{"OutOfEveryReachIsNeutral",
             {1, 1},
             {{1, 1, 'A'}, {7, 1, 'B'}},
             {1, 1, 7, 1},
             {"AA...BB"}},
        Case{"SystemsWithoutFactionClaimNothing",
             {1},
             {{1, 1, '.'}, {3, 1, 'A'}},
             {1, 1, 4, 1},
             {".AAA"}},
        Case{"AHoleInARingStaysNeutral",
             {1},
             ring('.'),
             {1, 1, 7, 7},
             {"AAAAAAA", "A.A.A.A", "AA...AA", "A.....A", "AA...AA", "A.A.A.A", "AAAAAAA"}},
        Case{"AHoleInARingIsAnotherFactions",
             {1, 1},
             ring('B'),
             {1, 1, 7, 7},
             {"AAAAAAA", "A.A.A.A", "AA.B.AA", "A.BBB.A", "AA.B.AA", "A.A.A.A", "AAAAAAA"}},
        Case{"TwoFactionsInOneCellAreNeutralThere",
             {1, 1},
             {{2, 1, 'A'}, {2, 1, 'B'}},
             {1, 1, 3, 1},
             {"..."}},
        Case{"MembersOutsideTheBoxClaimInside",
             {2},
             {{0, 2, 'A'}},
             {1, 1, 3, 3},
             {"A..", "AA.", "A.."}},
        Case{"TheBoxNeedNotStartAtOne", {1}, {{-5, 10, 'A'}}, {-6, 9, 3, 2}, {".A.", "AAA"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Territory, KeepsOneByteACellAndNothingOutsideTheBox) {
  const Territory t = territoryOf({"", {3}, {{2, 2, 'A'}}, {1, 1, 4, 3}, {}});
  EXPECT_EQ(t.owners().size(), 12u);
  // These three cells are 2, 3 and 2 from the member at (2, 2), all within its reach of 3, so it
  // is the box alone that leaves them without an owner.
  EXPECT_EQ(t.ownerOf(0, 2), kNoFaction);
  EXPECT_EQ(t.ownerOf(5, 2), kNoFaction);
  EXPECT_EQ(t.ownerOf(2, 4), kNoFaction);
}

TEST(Territory, RefusesABadBoxOrMismatchedFactions) {
  const std::vector<CellPos> two{{1, 1}, {2, 2}};
  const FactionList forTwo(2);
  // The list must be made for as many systems as there are positions, here two.
  EXPECT_THROW(Territory(two, FactionList(3), {1, 1, 2, 2}), Error);
  EXPECT_THROW(Territory(two, forTwo, {1, 1, -1, 2}), Error);
  // Each side is a valid number, but together they ask for 2^40 cells at a byte each.
  EXPECT_THROW(Territory(two, forTwo, {1, 1, std::int64_t{1} << 20, std::int64_t{1} << 20}), Error);
  EXPECT_THROW(Territory(two, forTwo, {INT64_MIN, 1, 2, 2}), Error);
  // A box without cells is accepted, unlike one with a negative side.
  EXPECT_TRUE(Territory(two, forTwo, {1, 1, 0, 0}).owners().empty());
}

TEST(Territory, IgnoresMembersAtTheEdgeOfTheIntegers) {
  FactionList factions(2);
  factions.add({"Edge", "#00ff00", kMaxReach});
  factions.assign(0, 1);
  factions.assign(1, 1);
  // Squared distances from here do not fit 64 bits. For cell (1, 1) and the first member, the
  // squares of 2 - 2^63 and 1 + 2^63 would wrap to 4 and 1, a sum of 5 that looks well within
  // reach, and the faction would wrongly own the cell.
  const std::vector<CellPos> far{{INT64_MAX, INT64_MIN}, {INT64_MIN, INT64_MAX}};
  const Territory t(far, factions, {1, 1, 3, 3});
  EXPECT_EQ(t.owners(), std::vector<FactionId>(9, kNoFaction));
}

}  // namespace
}  // namespace corv
