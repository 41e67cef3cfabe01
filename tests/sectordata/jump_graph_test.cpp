/*
 * Checks JumpGraph against a slow but plain reference, a map from each name to its first index,
 * with distances taken from roundedDistance. The graph turns jumps between names into endpoints
 * with links, and the first test walks from each system through its endpoint back to names and
 * distances. The second test covers a jump that names no known system.
 */
#include "sectordata/jump_graph.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/error.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

// Enough names for the table to grow several times and for the systems to be looked up on two
// threads; a repeated name, also one repeated in both halves of the list, stands for its first
// system.
TEST(JumpGraph, AgreesWithLookingUpEveryNameInTheList) {
  std::mt19937 random(5);
  std::vector<StarSystem> systems;
  for (int i = 0; i < 20000; ++i) {
    // One system in ten takes one of 300 shared names: i = 9 and i = 3009 both become Twin0, since
    // 3009 / 10 = 300 and 300 % 300 = 0.
    const std::string name =
        i % 10 == 9 ? fmt::format("Twin{}", (i / 10) % 300) : fmt::format("N{}", i);
    systems.push_back(
        makeSystem(name, random() % 900, random() % 900, -50 + random() % 100, {"G2"}));
  }
  std::vector<Jump> jumps;
  for (int j = 0; j < 30000; ++j) {
    jumps.push_back(
        {systems[random() % systems.size()].name, systems[random() % systems.size()].name});
  }
  std::map<std::string, std::size_t> first;
  // Runs from the end so that the lowest index is written last and wins for a repeated name.
  for (std::size_t i = systems.size(); i-- > 0;)
    first[systems[i].name] = i;

  const JumpGraph graph(systems, jumps, "out.csv");
  std::vector<std::vector<std::string>> expected(systems.size());
  for (std::size_t j = 0; j < jumps.size(); ++j) {
    const std::size_t a = first[jumps[j].first];
    const std::size_t b = first[jumps[j].second];
    const std::int64_t d = roundedDistance(systems[a], systems[b]);
    ASSERT_EQ(graph.distance(j), d) << j;
    // A jump is listed at both ends in jump order, so one from a system to itself appears there
    // twice.
    expected[a].push_back(fmt::format("{} {}", jumps[j].second, d));
    expected[b].push_back(fmt::format("{} {}", jumps[j].first, d));
  }
  const JumpGraph::Links links = graph.links();
  for (std::size_t i = 0; i < systems.size(); ++i) {
    const std::uint32_t e = graph.endpointOf(i);
    std::vector<std::string> found;
    // A system without an endpoint leaves found empty, which passes only if no jump was expected
    // for it.
    if (e != JumpGraph::kNone) {
      EXPECT_EQ(graph.name(e), systems[i].name);
      for (std::size_t l = links.start[e]; l < links.start[e + 1]; ++l) {
        found.push_back(fmt::format("{} {}", graph.nameOf(links.all[l]), links.all[l].distance));
      }
    }
    ASSERT_EQ(found, expected[i]) << systems[i].name;
  }
}

TEST(JumpGraph, NamesTheFirstMissingNameInJumpOrder) {
  const std::vector<StarSystem> systems = {makeSystem("A", 1, 1, 1, {"G2"})};
  try {
    // B and C are both missing; B must be reported, because its jump comes first.
    JumpGraph(systems, {{"A", "A"}, {"A", "B"}, {"C", "A"}}, "out.json");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
    EXPECT_EQ(e.file(), "out.json");
    EXPECT_EQ(e.value(), "B");
  }
}

}  // namespace
}  // namespace corv
