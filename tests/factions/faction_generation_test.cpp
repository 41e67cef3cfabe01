#include "factions/faction_generation.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "common/error.h"
#include "factions/faction_colours.h"
#include "factions/faction_names.h"
#include "names/name_stream.h"
#include "support/scripted_random.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::box;
using testing::makeSystem;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Replays the scripted draws (capitals, sizes, the colours' hue), then serves the names from a
// stream: what the names draw depends on the name generator's tables, which these tests leave
// to the generator's own.
class ScriptThenStream final : public RandomSource {
 public:
  explicit ScriptThenStream(std::vector<ScriptedDraw> script) : script_(std::move(script)) {}

  std::int64_t draw(std::int64_t lo, std::int64_t hi) override {
    return script_.finished() ? names_.draw(lo, hi) : script_.draw(lo, hi);
  }
  bool scriptDone() const { return script_.finished(); }

 private:
  ScriptedRandom script_;
  NameStream names_{7};
};

StarSystem habitableAt(const std::string& name, std::int64_t x, std::int64_t y) {
  return makeSystem(name, x, y, 0, {"G2V"});
}

// The faction of each system, by name ("" for none).
std::map<std::string, std::string> holdings(const std::vector<StarSystem>& systems,
                                            const FactionList& factions) {
  std::map<std::string, std::string> held;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    const FactionId id = factions.memberOf(i);
    held[systems[i].name] = id == kNoFaction ? "" : std::to_string(id);
  }
  return held;
}

TEST(FactionGeneration, FactionsGrowInTurnAlongTheJumpsAndStopAtEachOther) {
  // A - B - C - D - E in a row, G off C, and the red dwarf M, which no faction takes.
  const std::vector<StarSystem> systems{habitableAt("A", 1, 1),           habitableAt("B", 4, 1),
                                        habitableAt("C", 7, 1),           habitableAt("D", 10, 1),
                                        habitableAt("E", 13, 1),          habitableAt("G", 7, 4),
                                        makeSystem("M", 8, 1, 0, {"M5V"})};
  const std::vector<Jump> jumps{{"A", "B"}, {"B", "C"}, {"C", "D"},      {"D", "E"},
                                {"C", "G"}, {"C", "M"}, {"C", "Nowhere"}};
  // The first capital is A; E lies farthest from it of the five left (no draws for so few).
  // Sizes: A 3, E 3 (each from 1 to 6 / 2). Then the colours' starting hue.
  ScriptThenStream random({{0, 5, 0}, {1, 3, 3}, {1, 3, 3}, {0, 359, 200}});
  const FactionList factions = generateFactions(2, systems, jumps, random);
  EXPECT_TRUE(random.scriptDone());
  ASSERT_EQ(factions.count(), 2u);
  ASSERT_EQ(factions.systemCount(), systems.size());
  // A takes B, E takes D, A takes C; E, whose only way on is through C, stops at two systems
  // and never reaches G.
  EXPECT_EQ(holdings(systems, factions),
            (std::map<std::string, std::string>{
                {"A", "1"}, {"B", "1"}, {"C", "1"}, {"D", "2"}, {"E", "2"}, {"G", ""}, {"M", ""}}));
  for (FactionId id : {1, 2}) {
    EXPECT_EQ(factions.faction(id).reach, kDefaultReach);
    EXPECT_FALSE(factions.faction(id).hidden);
  }
}

TEST(FactionGeneration, EachFurtherCapitalIsTheFarthestOfTheDrawnCandidates) {
  // Twenty habitable systems in a row, without jumps: each faction holds its capital alone.
  std::vector<StarSystem> systems;
  for (int i = 0; i < 20; ++i)
    systems.push_back(habitableAt(fmt::format("S{}", i), 1 + i, 1));
  // The first capital is S0; the list left is S19, S1, ..., S18, of which the candidates are
  // places 1 to 16: S1 to S16. The farthest drawn, S16, wins over S19, which was not drawn.
  std::vector<ScriptedDraw> script{{0, 19, 0}};
  for (int i = 1; i <= 16; ++i)
    script.push_back({0, 18, i});
  script.insert(script.end(), {{5, 10, 5}, {5, 10, 10}, {0, 359, 0}});
  ScriptThenStream random(script);
  const FactionList factions = generateFactions(2, systems, {}, random);
  EXPECT_TRUE(random.scriptDone());
  EXPECT_EQ(factions.memberOf(0), 1);
  EXPECT_EQ(factions.memberOf(16), 2);
  EXPECT_EQ(std::count(factions.membership().begin(), factions.membership().end(), kNoFaction), 18);
}

TEST(FactionGeneration, CapitalsOnTheWidestMapAreChosenByTheirTrueDistance) {
  constexpr std::int64_t kFar = std::int64_t{1} << 52;
  const std::vector<StarSystem> systems{habitableAt("A", 1, 1), habitableAt("B", kFar, kFar),
                                        habitableAt("C", 2, 2)};
  ScriptThenStream random({{0, 2, 0}, {1, 1, 1}, {1, 1, 1}, {0, 359, 0}});
  const FactionList factions = generateFactions(2, systems, {}, random);
  EXPECT_EQ(factions.memberOf(0), 1);
  EXPECT_EQ(factions.memberOf(1), 2);
  EXPECT_EQ(factions.memberOf(2), kNoFaction);
}

TEST(FactionGeneration, FewerHabitableSystemsThanFactionsMakeOneFactionEach) {
  const std::vector<StarSystem> systems{habitableAt("A", 1, 1), makeSystem("M", 3, 3, 0, {"M1V"}),
                                        habitableAt("B", 9, 9), habitableAt("C", 1, 9)};
  const FactionList factions = generateFactions(5, systems, {{"A", "B"}}, 3u);
  ASSERT_EQ(factions.count(), 3u);
  for (std::size_t i : {0u, 2u, 3u})
    EXPECT_NE(factions.memberOf(i), kNoFaction);
  EXPECT_EQ(factions.memberOf(1), kNoFaction);
  EXPECT_EQ(fewerFactionsWarning(5, factions),
            "3 factions were made instead of 5: the sector has only 3 habitable systems");
  EXPECT_EQ(fewerFactionsWarning(3, factions), "");

  // None habitable, or none asked for: no faction, no draw, a list of no systems.
  ScriptedRandom noDraws;
  EXPECT_TRUE(generateFactions(0, systems, {}, noDraws).empty());
  const std::vector<StarSystem> dwarfs{makeSystem("M", 3, 3, 0, {"M1V"})};
  const FactionList none = generateFactions(4, dwarfs, {}, noDraws);
  EXPECT_EQ(none.count(), 0u);
  EXPECT_EQ(none.systemCount(), 0u);
  EXPECT_EQ(fewerFactionsWarning(4, none),
            "0 factions were made instead of 4: the sector has only 0 habitable systems");

  for (int count : {-1, kMaxGeneratedFactions + 1}) {
    EXPECT_THROW(generateFactions(count, systems, {}, noDraws), Error) << count;
  }
}

struct MadeSector {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
};

const MadeSector& madeSector() {
  static const MadeSector sector = [] {
    static const MapParameters params = box(60, 60, 1, 10, 0.02);
    std::ostringstream diagnostics;
    MersenneSource random(5);
    MadeSector made{createSystems(params, random, diagnostics), {}};
    made.jumps = findJumps(made.systems);
    return made;
  }();
  return sector;
}

// Whether the members of faction `id` are joined to each other by jumps among themselves.
bool joinedByJumps(const MadeSector& sector, const FactionList& factions, FactionId id) {
  std::map<std::string, std::size_t> indexOf;
  for (std::size_t i = 0; i < sector.systems.size(); ++i)
    indexOf[sector.systems[i].name] = i;
  std::vector<std::size_t> group(sector.systems.size());
  for (std::size_t i = 0; i < group.size(); ++i)
    group[i] = i;
  const auto root = [&](std::size_t i) {
    while (group[i] != i)
      i = group[i];
    return i;
  };
  for (const Jump& jump : sector.jumps) {
    const std::size_t a = indexOf.at(jump.first), b = indexOf.at(jump.second);
    if (factions.memberOf(a) == id && factions.memberOf(b) == id) group[root(a)] = root(b);
  }
  std::set<std::size_t> roots;
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (factions.memberOf(i) == id) roots.insert(root(i));
  }
  return roots.size() == 1;
}

TEST(FactionGeneration, OneSeedGivesOneSetOfFactionsGrownFromHabitableCapitals) {
  const MadeSector& sector = madeSector();
  const FactionList factions = generateFactions(8, sector.systems, sector.jumps, 11u);
  const FactionList again = generateFactions(8, sector.systems, sector.jumps, 11u);
  ASSERT_EQ(factions.count(), 8u);
  EXPECT_EQ(factions.membership(), again.membership());
  for (FactionId id = 1; id <= 8; ++id) {
    EXPECT_EQ(factions.faction(id), again.faction(id));
    EXPECT_TRUE(joinedByJumps(sector, factions, id)) << factions.faction(id).name;
  }
  for (std::size_t i = 0; i < sector.systems.size(); ++i) {
    if (factions.memberOf(i) != kNoFaction) {
      EXPECT_TRUE(sector.systems[i].hasHabitable());
    }
  }
  const FactionList other = generateFactions(8, sector.systems, sector.jumps, 12u);
  EXPECT_NE(other.membership(), factions.membership());
  EXPECT_NE(other.faction(1).name, factions.faction(1).name);
}

TEST(FactionGeneration, TheCapitalsOfAFewFactionsLieFarApart) {
  // With four factions of one system each (a sector without jumps), the capitals are the members.
  // Chosen at random, two of them would often be neighbours; chosen far apart, none lies closer
  // to another than a quarter of the map's side.
  const MadeSector& sector = madeSector();
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const FactionList factions = generateFactions(4, sector.systems, {}, seed);
    std::vector<CellPos> capitals;
    for (std::size_t i = 0; i < sector.systems.size(); ++i) {
      if (factions.memberOf(i) != kNoFaction) capitals.push_back(sector.systems[i].mapPos);
    }
    ASSERT_EQ(capitals.size(), 4u);
    for (std::size_t a = 0; a < capitals.size(); ++a) {
      for (std::size_t b = a + 1; b < capitals.size(); ++b) {
        const double gap = std::hypot(static_cast<double>(capitals[a].x - capitals[b].x),
                                      static_cast<double>(capitals[a].y - capitals[b].y));
        EXPECT_GE(gap, 15.0) << "seed " << seed;
      }
    }
  }
}

TEST(FactionGeneration, NamesAreDistinctWithAKindWordAndColoursReadOnBlackWellApart) {
  const MadeSector& sector = madeSector();
  const FactionList factions =
      generateFactions(kMaxGeneratedFactions, sector.systems, sector.jumps, 3u);
  ASSERT_EQ(factions.count(), static_cast<std::size_t>(kMaxGeneratedFactions));
  std::set<std::string> names, colours;
  for (FactionId id = 1; id <= factions.count(); ++id) {
    const Faction& faction = factions.faction(id);
    names.insert(faction.name);
    colours.insert(faction.colour);
    const std::string kind = faction.name.substr(faction.name.rfind(' ') + 1);
    EXPECT_NE(std::find(kFactionKinds.begin(), kFactionKinds.end(), kind), kFactionKinds.end())
        << faction.name;
    EXPECT_GE(contrastOnBlack(faction.colour), kMinContrastOnBlack) << faction.colour;
  }
  EXPECT_EQ(names.size(), factions.count());

  // Many draws of few kind words repeat names: they still come out distinct.
  NameStream stream(1);
  const std::vector<std::string> many = factionNames(2000, stream);
  EXPECT_EQ(std::set<std::string>(many.begin(), many.end()).size(), many.size());

  // Any two colours of a sector differ by a clear step in red, green or blue.
  for (std::size_t count : {2u, 5u, 12u, 26u}) {
    ScriptedRandom hue({{0, 359, 123}});
    const std::vector<std::string> made = factionColours(count, hue);
    ASSERT_EQ(made.size(), count);
    for (std::size_t a = 0; a < count; ++a) {
      for (std::size_t b = a + 1; b < count; ++b) {
        int largest = 0;
        for (std::size_t at : {1u, 3u, 5u}) {
          largest = std::max(largest, std::abs(std::stoi(made[a].substr(at, 2), nullptr, 16) -
                                               std::stoi(made[b].substr(at, 2), nullptr, 16)));
        }
        EXPECT_GE(largest, 24) << made[a] << " and " << made[b] << " of " << count;
      }
    }
  }
}

}  // namespace
}  // namespace corv
