// Naming the systems of a sector, alone and inside a run.
#include "names/system_naming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "common/error.h"
#include "names/name_rules.h"
#include "names/name_stream.h"
#include "run/generation_run.h"
#include "support/process.h"
#include "support/scripted_random.h"
#include "support/systems.h"

namespace corv {
namespace {

// Systems alike in all but their numbered names, so that nothing about a star or position favours
// one over another.
std::vector<StarSystem> numbered(std::size_t count) {
  std::vector<StarSystem> systems(count, testing::makeSystem("S000", 1, 1, 0, {}));
  for (std::size_t i = 0; i < count; ++i)
    systems[i].name = systemName(i);
  return systems;
}

std::vector<std::string> namesOf(const std::vector<StarSystem>& systems) {
  std::vector<std::string> names;
  for (const StarSystem& s : systems)
    names.push_back(s.name);
  return names;
}

SystemNaming listNaming(std::vector<std::string> names, std::uint64_t seed) {
  return {NamingKind::kList, NameList{"names.txt", std::move(names)}, seed};
}

TEST(SystemNaming, NumberedNamingKeepsTheNamesAndDrawsNothing) {
  auto systems = numbered(3);
  // Scripted with no values, since numbered naming has no use for any.
  testing::ScriptedRandom nothing;
  const NamingOutcome outcome = nameSystems({}, nothing, systems, {});
  EXPECT_EQ(namesOf(systems), (std::vector<std::string>{"S000", "S001", "S002"}));
  EXPECT_EQ(outcome.fromList + outcome.generated, 0u);
}

TEST(SystemNaming, AMillionGeneratedNamesAreDistinctAndKeepable) {
  auto systems = numbered(1'000'000);
  // This overload takes no source of numbers; the seed inside the naming, here 9, decides the
  // names.
  const NamingOutcome outcome = nameSystems({NamingKind::kGenerated, {}, 9}, systems, {});
  EXPECT_EQ(outcome.generated, systems.size());
  std::vector<std::string> names = namesOf(systems);
  // Destroys the million systems before their copied names are checked and sorted.
  systems.clear();
  for (const std::string& name : names)
    ASSERT_FALSE(newNameProblem(name)) << name;
  // Sorting brings equal names side by side, so one pass over neighbours finds any repeat.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(SystemNaming, OneSeedGivesTheSameNamesAnotherSeedOthers) {
  // The list is filled in for both kinds and only `kind` changes. Under kList, 4 of the 2000 names
  // come from it and the rest are generated.
  const auto named = [](NamingKind kind, std::uint64_t seed) {
    auto systems = numbered(2000);
    SystemNaming naming = listNaming({"Vega", "Sol", "Tau Ceti", "Deneb"}, seed);
    naming.kind = kind;
    nameSystems(naming, systems, {});
    return namesOf(systems);
  };
  for (NamingKind kind : {NamingKind::kGenerated, NamingKind::kList}) {
    EXPECT_EQ(named(kind, 1), named(kind, 1));
    EXPECT_NE(named(kind, 1), named(kind, 2));
  }
}

TEST(SystemNaming, AListIsUsedInShuffledOrderThenGeneratedNamesFollow) {
  const std::vector<std::string> list{"Vega", "Sol", "Tau Ceti"};
  // Collects the distinct orders in which the three list names land over 20 seeds.
  std::set<std::vector<std::string>> orders;
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    auto systems = numbered(5);
    const SystemNaming naming = listNaming(list, seed);
    const NamingOutcome outcome = nameSystems(naming, systems, {});
    EXPECT_EQ(outcome.fromList, 3u);
    EXPECT_EQ(outcome.generated, 2u);
    std::vector<std::string> fromList = namesOf(systems);
    // The systems are alike and have no jumps, so the list fills the first three places and the
    // generated names take the last two.
    fromList.resize(3);
    orders.insert(fromList);
    std::sort(fromList.begin(), fromList.end());
    EXPECT_EQ(fromList, (std::vector<std::string>{"Sol", "Tau Ceti", "Vega"}));
    for (std::size_t i = 3; i < 5; ++i) {
      // A generated name may not repeat one from the list, or two systems would share a name.
      EXPECT_EQ(std::count(list.begin(), list.end(), systems[i].name), 0);
      EXPECT_FALSE(newNameProblem(systems[i].name));
    }
    EXPECT_EQ(exhaustedListWarning(naming, outcome),
              "names.txt holds 3 names for 5 systems; the other 2 have generated names");
  }
  EXPECT_GT(orders.size(), 3u);  // of the 6 orders
}

// Where the list's names land: the order itself is list_order_test's; here, that the naming
// follows it and generated names fill the rest in system order.
TEST(SystemNaming, AListGoesToTheSystemsWithTheMostRoutesFirst) {
  std::vector<StarSystem> systems;
  for (const char* star : {"M5", "G2", "M5", "K1", "F0"})
    systems.push_back(testing::makeSystem("S", 1, 1, 0, {star}));
  // System 4 has two routes, systems 1 and 3 one each, and 0 and 2 none. The two names go to 4 and
  // then to 1, which wins the tie with 3 by standing earlier.
  const std::vector<IndexedJump> jumps{{1, 4}, {3, 4}};
  const std::vector<std::string> list{"Vega", "Sol"};
  const NamingOutcome outcome = nameSystems(listNaming(list, 3), systems, jumps);
  EXPECT_EQ(outcome.fromList, 2u);
  EXPECT_EQ(outcome.generated, 3u);
  const std::vector<std::string> names = namesOf(systems);
  // Compared as sets because the shuffle decides which of the two names lands on which system.
  EXPECT_EQ(std::set<std::string>({names[4], names[1]}),
            std::set<std::string>(list.begin(), list.end()));
  // The generated names are those a sector without a list draws after the same shuffle.
  auto plain = numbered(3);
  NameStream stream(3);
  // Repeats the two draws that shuffle a list of two names, from place 0 and from place 1, so that
  // the stream stands where the list naming began to generate. A change to the shuffle's draws
  // must be mirrored here.
  stream.draw(0, 1);
  stream.draw(1, 1);
  // The names come from the stream passed in, which was seeded with 3 like the list naming, and
  // not from the 0 in the naming.
  nameSystems({NamingKind::kGenerated, {}, 0}, stream, plain, {});
  EXPECT_EQ((std::vector<std::string>{names[0], names[2], names[3]}), namesOf(plain));
}

TEST(SystemNaming, AListLongerThanTheSectorNamesItAll) {
  auto systems = numbered(3);
  const SystemNaming naming = listNaming({"A", "B", "C", "D", "E", "F", "G"}, 4);
  const NamingOutcome outcome = nameSystems(naming, systems, {});
  EXPECT_EQ(outcome.fromList, 3u);
  EXPECT_EQ(outcome.generated, 0u);
  // Four of the seven names are left over, so there is nothing to warn about.
  EXPECT_EQ(exhaustedListWarning(naming, outcome), "");
  const std::set<std::string> names{systems[0].name, systems[1].name, systems[2].name};
  EXPECT_EQ(names.size(), 3u);
  // The list holds single letters while generated names have at least two, so the length shows
  // where each name came from.
  for (const std::string& name : names)
    EXPECT_EQ(name.size(), 1u);
}

TEST(SystemNaming, ProgressIsHeardAndMayStopTheNaming) {
  auto systems = numbered(200'000);
  const SystemNaming naming{NamingKind::kGenerated, {}, 1};
  std::vector<std::uint64_t> heard;
  nameSystems(naming, systems, {}, [&](std::uint64_t done, std::uint64_t total) {
    heard.push_back(done);
    EXPECT_EQ(total, systems.size());
  });
  // Progress is reported before the first name and then every 65,536 names. The next step would be
  // 262,144, past the end, and no closing call with the total is made.
  EXPECT_EQ(heard, (std::vector<std::uint64_t>{0, 65'536, 131'072, 196'608}));
  // The callback stops the work by throwing, and the error comes out of nameSystems to the caller.
  const auto stop = [](std::uint64_t, std::uint64_t) {
    throw Error(Error::Kind::kCancelled, "stopped");
  };
  EXPECT_THROW(nameSystems(naming, systems, {}, stop), Error);
}

// Runs of one seed under each naming.
class NamedRunTest : public ::testing::Test {
 protected:
  // Each run starts from a new source with seed 17, so runs differ only by naming and input. All
  // write to the same two files, and a later run replaces the output of an earlier one. A
  // non-empty `input` is the data file to load.
  RunResult run(const SystemNaming& naming, const std::string& input = "") {
    RunRequest request;
    request.params = testing::box(30, 30, 0, 5, 0.05);
    request.params.filename = dir_.file("map.svg");
    request.params.datafile = dir_.file("map.dat");
    request.inDataName = input;
    request.naming = naming;
    // Asks for the sector itself in the result, which the tests read through `sector`.
    request.keepSector = true;
    MersenneSource random(17);
    std::ostringstream diagnostics;
    return runGeneration(request, random, diagnostics);
  }

  testing::TempDir dir_;
};

// A sector as positions, stars, and jumps as pairs of places in the system list.
struct Shape {
  std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::vector<std::string>>>
      systems;
  std::vector<std::pair<std::size_t, std::size_t>> jumps;
  friend bool operator==(const Shape&, const Shape&) = default;
};

// Jumps refer to systems by name, so each name is turned into its place in the list. That needs
// distinct names: on a repeat emplace keeps the first place, and the size check reports it.
Shape shapeOf(const KeptSector& sector) {
  Shape shape;
  std::map<std::string, std::size_t> placeOf;
  for (const StarSystem& s : sector.systems) {
    placeOf.emplace(s.name, shape.systems.size());
    shape.systems.emplace_back(s.x, s.y, s.z, s.stars);
  }
  EXPECT_EQ(placeOf.size(), sector.systems.size()) << "a name repeats";
  for (const Jump& j : sector.jumps)
    shape.jumps.emplace_back(placeOf.at(j.first), placeOf.at(j.second));
  return shape;
}

TEST_F(NamedRunTest, TheStarsAndJumpsAreTheSameWhateverTheNaming) {
  // The count runs on across all runs in the process, so only differences between two readings can
  // be compared.
  std::uint64_t before = StarSystem::constructedCount();
  const RunResult plain = run({});
  const std::uint64_t made = StarSystem::constructedCount() - before;
  // Makes sure there are enough jumps for the comparison of shapes to mean something.
  ASSERT_GT(plain.jumpCount, 10u);
  const Shape shape = shapeOf(*plain.sector);
  for (const SystemNaming& naming : {SystemNaming{NamingKind::kGenerated, {}, namesSeed(17)},
                                     listNaming({"Vega", "Sol", "Tau Ceti"}, namesSeed(17))}) {
    before = StarSystem::constructedCount();
    const RunResult named = run(naming);
    EXPECT_EQ(shapeOf(*named.sector), shape);
    // A system the naming had not reached would still be called S and a number. The seeds are
    // fixed, so the letter seen here is the same each time.
    EXPECT_NE(named.sector->systems.back().name.front(), 'S');
    // Numbers are still taken: a later numbered sector goes on from them.
    EXPECT_EQ(StarSystem::constructedCount() - before, made);
  }
}

TEST_F(NamedRunTest, ALoadedSectorIsRefusedAnyNamingButTheNumbered) {
  // Writes the map.dat that the later runs load.
  run({});
  const std::string data = testing::readFile(dir_.file("map.dat"));
  try {
    // Input and output are the same file here, so the comparison after the catch shows that the
    // refusal came before anything was written.
    run({NamingKind::kGenerated, {}, 1}, dir_.file("map.dat"));
    ADD_FAILURE() << "a loaded sector was renamed";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
    EXPECT_NE(e.message().find("new sectors only"), std::string::npos);
  }
  EXPECT_EQ(testing::readFile(dir_.file("map.dat")), data);
  EXPECT_NO_THROW(run({}, dir_.file("map.dat")));
}

}  // namespace
}  // namespace corv
