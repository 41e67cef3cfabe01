/*
 * Checks how star systems are looked up by name: an exact match gives the system's index, while an
 * unknown or shared name ends in an error whose text is compared. The tests draw on one list in
 * which a system's index is also its x coordinate, so expected indices and positions follow from
 * the order of the names. Completion of prefixes runs on the same list.
 */
#include "routes/route_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error.h"
#include "support/systems.h"

namespace corv {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::makeSystem;

std::vector<StarSystem> namedSystems() {
  std::vector<StarSystem> systems;
  for (const char* name : {"S130", "S131", "S132", "S133", "s134", "New Hope", "Ñandú Prime",
                           "Twin", "Twin", "Nowhere"}) {
    systems.push_back(makeSystem(name, systems.size(), 2, -1, {"G2"}));
  }
  return systems;
}

// If the lookup succeeds, this records a test failure and returns an empty string, so the caller's
// comparison with a message fails too.
std::string failureOf(const std::vector<StarSystem>& systems, std::string_view name) {
  try {
    systemNamed(systems, name, "--route FROM");
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
    return e.what();
  }
  ADD_FAILURE() << "no failure for " << name;
  return {};
}

TEST(SystemNamed, FindsExactNamesWithSpacesAndNonAscii) {
  const auto systems = namedSystems();
  EXPECT_EQ(systemNamed(systems, "S131", "x"), 1u);
  EXPECT_EQ(systemNamed(systems, "New Hope", "x"), 5u);
  EXPECT_EQ(systemNamed(systems, "Ñandú Prime", "x"), 6u);
}

TEST(SystemNamed, UnknownNameSuggestsUpToThreeThatBeginAlike) {
  const auto systems = namedSystems();
  EXPECT_EQ(failureOf(systems, "S139"),
            "--route FROM: no system is named \"S139\"; names that begin alike: \"S130\", "
            "\"S131\", \"S132\"");
  // "s1345" shares four characters with "s134" but only three with "S130" to "S133", so the closer
  // name has to come first.
  EXPECT_THAT(failureOf(systems, "s1345"), HasSubstr("begin alike: \"s134\""));
  // Case is ignored in suggestions, never in the name itself.
  EXPECT_THAT(failureOf(systems, "new hope"), HasSubstr("begin alike: \"New Hope\""));
  // When no name begins alike, the message ends without the clause of suggestions.
  EXPECT_EQ(failureOf(systems, "Xanadu"), "--route FROM: no system is named \"Xanadu\"");
}

TEST(SystemNamed, SharedNameIsAmbiguousAndListsPositions) {
  const auto systems = namedSystems();
  EXPECT_EQ(failureOf(systems, "Twin"),
            "--route FROM: 2 systems are named \"Twin\", at (7,2,-1), (8,2,-1); a route needs a "
            "name that only one system bears");
}

TEST(NamesStartingWith, CompletesCaseInsensitivelyInNameOrder) {
  const auto systems = namedSystems();
  EXPECT_THAT(namesStartingWith(systems, "s13", 10),
              ElementsAre("S130", "S131", "S132", "S133", "s134"));
  EXPECT_THAT(namesStartingWith(systems, "S13", 2), ElementsAre("S130", "S131"));
  EXPECT_THAT(namesStartingWith(systems, "n", 10), ElementsAre("New Hope", "Nowhere"));
  EXPECT_THAT(namesStartingWith(systems, "Ñ", 10), ElementsAre("Ñandú Prime"));
  // Two systems bear this name, but a completion lists it once.
  EXPECT_THAT(namesStartingWith(systems, "tw", 10), ElementsAre("Twin"));
  EXPECT_THAT(namesStartingWith(systems, "q", 10), ElementsAre());
}

}  // namespace
}  // namespace corv
