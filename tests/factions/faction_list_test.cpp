/*
 * Checks the rules a FactionList keeps over a fixed number of systems: which factions it accepts,
 * how it numbers them, and how membership follows when one is removed. Each test builds its own
 * list, so their order does not matter. Faction ids count from 1 while system indexes count from
 * 0, so assign(0, 1) puts the first system in the first faction.
 */
#include "factions/faction_list.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"

namespace corv {
namespace {

TEST(FactionCheck, NamesTheFirstProblem) {
  struct Row {
    Faction faction;
    const char* problem;  // nullptr: none
  };
  const Row rows[] = {
      {{"Kethrani Compact", "#a0B1c2", 3, false}, nullptr},
      {{"Edge", "#000000", 0, true}, nullptr},
      {{"Edge", "#ffffff", kMaxReach, false}, nullptr},
      {{"", "#000000", 3, false}, "has an empty name"},
      {{" Lead", "#000000", 3, false}, "has a name that begins with whitespace"},
      {{"Two\nLines", "#000000", 3, false}, "has a name that holds a line break"},
      {{"X", "000000", 3, false}, "has a colour that is not written #rrggbb"},
      {{"X", "#00000", 3, false}, "has a colour that is not written #rrggbb"},
      {{"X", "#00000g", 3, false}, "has a colour that is not written #rrggbb"},
      {{"X", "#0000000", 3, false}, "has a colour that is not written #rrggbb"},
      {{"X", "#000000", -1, false}, "has a reach that is not a reach of 0 to 15 cells"},
      {{"X", "#000000", kMaxReach + 1, false}, "has a reach that is not a reach of 0 to 15 cells"},
  };
  for (const Row& row : rows) {
    const auto problem = factionProblem(row.faction);
    if (row.problem == nullptr) {
      // The message is evaluated only when the expectation fails, so *problem is read only if
      // there is one.
      EXPECT_FALSE(problem) << row.faction.name << " " << *problem;
    } else {
      // Has to be an ASSERT, since the next line dereferences the optional.
      ASSERT_TRUE(problem) << row.faction.colour;
      // rfind from position 0 can match only at the start, so this is a prefix test and the
      // problem may go on after the expected words.
      EXPECT_EQ(problem->rfind(row.problem, 0), 0u) << *problem;
    }
  }
}

TEST(FactionList, NumbersFactionsFromOneAndKeepsMembership) {
  FactionList list(4);
  EXPECT_TRUE(list.empty());
  const FactionId a = list.add({"Alpha", "#ff0000"});
  const FactionId b = list.add({"Beta", "#00ff00", 5, true});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(list.faction(b).reach, 5);
  EXPECT_EQ(list.faction(a).reach, kDefaultReach);
  EXPECT_EQ(list.find("Beta"), b);
  EXPECT_FALSE(list.find("beta"));
  list.assign(0, a);
  list.assign(2, b);
  list.assign(2, a);  // a system leaves its faction for the new one
  EXPECT_EQ(list.membership(), (std::vector<FactionId>{a, kNoFaction, a, kNoFaction}));
  list.assign(0, kNoFaction);
  EXPECT_EQ(list.memberOf(0), kNoFaction);
}

TEST(FactionList, RemovingAFactionFreesItsSystemsAndRenumbersTheRest) {
  FactionList list(4);
  list.add({"Alpha", "#ff0000"});
  list.add({"Beta", "#00ff00"});
  list.add({"Gamma", "#0000ff"});
  list.assign(0, 1);
  list.assign(1, 2);
  list.assign(2, 3);
  // Beta's system falls back to kNoFaction and Gamma moves from 3 to 2, in the list and in the
  // membership alike. An id above the removed one that was kept from before no longer names the
  // same faction.
  list.remove(2);
  EXPECT_EQ(list.count(), 2u);
  EXPECT_EQ(list.faction(2).name, "Gamma");
  EXPECT_EQ(list.membership(), (std::vector<FactionId>{1, kNoFaction, 2, kNoFaction}));
}

TEST(FactionList, RefusesWithoutChangingAnything) {
  FactionList list(2);
  list.add({"Alpha", "#ff0000"});
  list.assign(1, 1);
  EXPECT_THROW(list.add({"Alpha", "#00ff00"}), Error);
  EXPECT_THROW(list.add({"Beta", "red"}), Error);
  EXPECT_THROW(list.replace(1, {"Alpha", "#ff0000", 99}), Error);
  EXPECT_THROW(list.faction(0), Error);
  EXPECT_THROW(list.faction(2), Error);
  EXPECT_THROW(list.assign(2, 1), Error);
  EXPECT_THROW(list.assign(0, 2), Error);
  EXPECT_THROW(list.memberOf(2), Error);
  EXPECT_THROW(list.remove(2), Error);
  // What the refused calls tried must have left no trace: still one faction, unaltered, with
  // system 1 as its member.
  EXPECT_EQ(list.count(), 1u);
  EXPECT_EQ(list.faction(1), (Faction{"Alpha", "#ff0000"}));
  EXPECT_EQ(list.membership(), (std::vector<FactionId>{kNoFaction, 1}));
  list.replace(1, {"Alpha", "#ff0000", 7});  // its own name is no clash
  EXPECT_EQ(list.faction(1).reach, 7);
}

TEST(FactionList, HoldsAtMostWhatOneByteNumbers) {
  FactionList list;
  // The names must differ, because a second faction of the same name is refused. The one added
  // after the loop has a fresh name and a good colour, so only the count can be the reason it
  // throws.
  for (std::size_t i = 0; i < kMaxFactions; ++i)
    list.add({fmt::format("F{}", i), "#123456"});
  EXPECT_THROW(list.add({"One more", "#123456"}), Error);
  EXPECT_EQ(list.count(), kMaxFactions);
}

}  // namespace
}  // namespace corv
