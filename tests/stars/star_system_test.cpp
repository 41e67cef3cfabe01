/*
 * Pins down how one star system is built from random draws, down to the range and order of each
 * draw. Most tests queue the expected draws in a ScriptedRandom, build a system and compare its
 * fields; a draw with another range, or one too many or too few, fails the test. The order is x,
 * y, z, then the number of stars, then each star in full before the next. Later tests use real
 * seeded sources to compare the ways of making a system.
 */
#include "stars/star_system.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "support/scripted_random.h"

namespace corv {
namespace {

using testing::ScriptedRandom;

// The draws of one star, as (lo, hi, value) triples in the order they must be taken.
using StarScript = std::vector<testing::ScriptedDraw>;

class StarSystemTest : public ::testing::Test {
 protected:
  StarSystemTest() {
    params_.maxX = 20;
    params_.maxY = 20;
    params_.minZ = -9;
    params_.maxZ = 10;
  }

  // Scripts position (3, 4, -2) and the given multiplicity draws, then each star's draws.
  void script(std::vector<std::int64_t> multiplicity, const std::vector<StarScript>& stars) {
    // These ranges repeat the limits set in the constructor, so a test that changes params_ has to
    // script its own position draws.
    random_.add(1, 20, 3);
    random_.add(1, 20, 4);
    random_.add(-9, 10, -2);
    for (auto draw : multiplicity)
      random_.add(1, 1000, draw);
    for (const auto& star : stars) {
      for (const auto& d : star)
        random_.add(d.lo, d.hi, d.value);
    }
  }

  StarSystem build() {
    StarSystem system(params_, random_, diagnostics_);
    // The script itself reports a draw too many; this check finds the opposite case, draws that
    // were expected but not taken.
    EXPECT_TRUE(random_.finished()) << random_.remaining() << " scripted draws left unused";
    return system;
  }

  // A single star from its draws, in a one-star system.
  std::string starFrom(const StarScript& draws) {
    // A multiplicity draw of 1 is well within the 1 to 560 that mean a single star.
    script({1}, {draws});
    return build().stars.at(0);
  }

  // Built systems point to this object instead of holding a copy, so it has to outlive them.
  MapParameters params_;
  ScriptedRandom random_;
  std::ostringstream diagnostics_;
};

// The cheapest ordinary star: 9 is the lowest first draw that gives M (8 still gives BD), and 1
// gives subtype 0.
StarScript m0() {
  return {{1, 100, 9}, {1, 100, 1}};
}

TEST_F(StarSystemTest, PositionNameAndFieldsComeFromTheDraws) {
  const auto before = StarSystem::constructedCount();
  script({1}, {m0()});
  const StarSystem s = build();
  EXPECT_EQ(s.x, 3);
  EXPECT_EQ(s.y, 4);
  EXPECT_EQ(s.z, -2);
  EXPECT_EQ(s.mapPos, (CellPos{3, 4}));
  EXPECT_EQ(s.name, systemName(before));
  EXPECT_EQ(StarSystem::constructedCount(), before + 1);
  EXPECT_EQ(s.nStars, 1);
  EXPECT_EQ(s.stars, std::vector<std::string>{"M0"});
  // Compares addresses: the system refers to the caller's parameters.
  EXPECT_EQ(s.mParams, &params_);
  EXPECT_EQ(s.drawnPos, (Point{0, 0}));
}

TEST(SystemName, PadsToThreeDigitsAndNeverCuts) {
  // Three digits are a minimum width, so number 1000 simply grows to four.
  EXPECT_EQ(systemName(0), "S000");
  EXPECT_EQ(systemName(31), "S031");
  EXPECT_EQ(systemName(999), "S999");
  EXPECT_EQ(systemName(1000), "S1000");
  EXPECT_EQ(systemName(123456), "S123456");
}

TEST_F(StarSystemTest, MultiplicityThresholds) {
  // The rows stand on both sides of each limit: up to 560 is one star, up to 920 two, 985 three,
  // 997 four and 999 five. Only a first draw of 1000 takes a second one, which gives 6 stars up to
  // 810, 7 up to 964, 8 up to 994, 9 up to 999 and 10 at 1000.
  const struct {
    std::vector<std::int64_t> draws;
    int stars;
  } cases[] = {{{560}, 1},        {{561}, 2},       {{920}, 2},       {{921}, 3},
               {{985}, 3},        {{986}, 4},       {{997}, 4},       {{998}, 5},
               {{999}, 5},        {{1000, 810}, 6}, {{1000, 811}, 7}, {{1000, 964}, 7},
               {{1000, 965}, 8},  {{1000, 994}, 8}, {{1000, 995}, 9}, {{1000, 999}, 9},
               {{1000, 1000}, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE("first multiplicity draw " + std::to_string(c.draws[0]));
    ScriptedRandom fresh;
    // The fixture is made once per test, not per row, so the used script has to be replaced by an
    // empty one.
    random_ = fresh;
    // Scripts exactly as many stars as expected; a wrong count would run out of draws or leave
    // some over.
    script(c.draws, std::vector<StarScript>(c.stars, m0()));
    EXPECT_EQ(build().nStars, c.stars);
  }
}

TEST_F(StarSystemTest, SpectralKindsAndTheirDrawSequences) {
  // The first draw picks the kind: 8 is still BD, 82 still M, 95 to 99 WD, and 100 leads to a draw
  // of 1 to 1000. There 583 is still A, 666 still B, 999 still a giant, and 1000 takes a third
  // draw for O stars (9), supergiants (10 to 99) or collapsed stars (100). Giants and supergiants
  // draw their subtype directly from 0 to 9, the others through bands of 1 to 100. A giant's kind
  // draw of 95 or 100 gives K.
  const struct {
    StarScript draws;
    const char* type;
  } cases[] = {
      {{{1, 100, 8}}, "BD"},
      {{{1, 100, 9}, {1, 100, 8}}, "M0"},
      {{{1, 100, 82}, {1, 100, 9}}, "M1"},
      {{{1, 100, 83}, {1, 100, 100}}, "K9"},
      {{{1, 100, 90}, {1, 100, 50}}, "G5"},
      {{{1, 100, 94}, {1, 100, 88}}, "F8"},
      {{{1, 100, 95}}, "WD"},
      {{{1, 100, 99}}, "WD"},
      {{{1, 100, 100}, {1, 1000, 583}, {1, 100, 1}}, "A0"},
      {{{1, 100, 100}, {1, 1000, 584}, {1, 100, 4}}, "B0"},
      {{{1, 100, 100}, {1, 1000, 666}, {1, 100, 5}}, "B1"},
      {{{1, 100, 100}, {1, 1000, 666}, {1, 100, 79}}, "B8"},
      {{{1, 100, 100}, {1, 1000, 666}, {1, 100, 80}}, "B9"},
      {{{1, 100, 100}, {1, 1000, 667}, {1, 100, 82}, {0, 9, 0}}, "M0III"},
      {{{1, 100, 100}, {1, 1000, 999}, {1, 100, 83}, {0, 9, 9}}, "K9III"},
      {{{1, 100, 100}, {1, 1000, 999}, {1, 100, 92}, {0, 9, 2}}, "G2III"},
      {{{1, 100, 100}, {1, 1000, 999}, {1, 100, 93}, {0, 9, 3}}, "F3III"},
      {{{1, 100, 100}, {1, 1000, 999}, {1, 100, 95}, {0, 9, 4}}, "K4III"},
      {{{1, 100, 100}, {1, 1000, 999}, {1, 100, 100}, {0, 9, 5}}, "K5III"},
      {{{1, 100, 100}, {1, 1000, 1000}, {1, 100, 9}, {1, 100, 12}}, "O5"},
      {{{1, 100, 100}, {1, 1000, 1000}, {1, 100, 1}, {1, 100, 13}}, "O6"},
      {{{1, 100, 100}, {1, 1000, 1000}, {1, 100, 9}, {1, 100, 60}}, "O8"},
      {{{1, 100, 100}, {1, 1000, 1000}, {1, 100, 9}, {1, 100, 61}}, "O9"},
      {{{1, 100, 100}, {1, 1000, 1000}, {1, 100, 10}, {1, 100, 1}, {0, 9, 7}}, "M7I"},
      {{{1, 100, 100}, {1, 1000, 1000}, {1, 100, 99}, {1, 100, 90}, {0, 9, 0}}, "G0I"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    random_ = ScriptedRandom();
    EXPECT_EQ(starFrom(c.draws), c.type);
  }
  // The stream collects output over all rows, so this one check shows that none of these kinds
  // writes a message.
  EXPECT_EQ(diagnostics_.str(), "");
}

TEST_F(StarSystemTest, MainSequenceSubtypeBands) {
  // Mostly the edges of the bands: 8 is the last draw for subtype 0 and 9 the first for 1, while
  // 89 to 100 all give 9. B stars have other bands: a draw of 5 gives B1 above, but would give M0
  // here.
  const std::pair<std::int64_t, char> bands[] = {
      {8, '0'},  {9, '1'},  {17, '1'}, {18, '2'}, {35, '3'}, {36, '4'}, {45, '4'},
      {46, '5'}, {66, '6'}, {67, '7'}, {88, '8'}, {89, '9'}, {100, '9'}};
  for (const auto& [draw, digit] : bands) {
    random_ = ScriptedRandom();
    // The first draw of 50 lies within 9 to 82 and so makes each of these an M star.
    EXPECT_EQ(starFrom({{1, 100, 50}, {1, 100, draw}}), std::string("M") + digit) << draw;
  }
}

TEST_F(StarSystemTest, CollapsedStarsReportThemselves) {
  // A fourth draw, 1 to 10, settles the collapsed kind: 9 is still a neutron star and 10 a black
  // hole.
  const StarScript neutron = {{1, 100, 100}, {1, 1000, 1000}, {1, 100, 100}, {1, 10, 9}};
  const StarScript blackHole = {{1, 100, 100}, {1, 1000, 1000}, {1, 100, 100}, {1, 10, 10}};
  script({561}, {neutron, blackHole});
  EXPECT_EQ(build().stars, (std::vector<std::string>{"NS", "BH"}));
  EXPECT_EQ(diagnostics_.str(), "Made a neutron star\nMade a black hole\n");
}

TEST_F(StarSystemTest, StarsAreGeneratedOneAfterAnotherInDrawOrder) {
  const StarScript giant = {{1, 100, 100}, {1, 1000, 700}, {1, 100, 1}, {0, 9, 3}};
  const StarScript a2 = {{1, 100, 100}, {1, 1000, 1}, {1, 100, 20}};
  // The draw of 986 asks for four stars, which take 4, 2, 1 and 3 draws. With such uneven lengths,
  // a star that read one draw too many would take the next star's and fail on its range.
  script({986}, {giant, m0(), {{1, 100, 1}}, a2});
  EXPECT_EQ(build().stars, (std::vector<std::string>{"M3III", "M0", "BD", "A2"}));
}

TEST_F(StarSystemTest, OneCellSectorPlacesEverySystemInIt) {
  params_.maxX = params_.maxY = 1;
  params_.minZ = params_.maxZ = 0;
  // A range with a single value is still drawn, so the number of position draws does not depend on
  // the size of the sector.
  random_.add(1, 1, 1);
  random_.add(1, 1, 1);
  random_.add(0, 0, 0);
  random_.add(1, 1000, 1);
  // BD needs no subtype, so this is the last draw.
  random_.add(1, 100, 1);
  const StarSystem s = build();
  EXPECT_EQ(s.mapPos, (CellPos{1, 1}));
  EXPECT_EQ(s.z, 0);
}

TEST_F(StarSystemTest, EmptyRangeIsRefusedBeforeAnyDraw) {
  params_.minZ = 1;
  params_.maxZ = 0;
  // Nothing is scripted in this test, so even one draw before the refusal would be reported as a
  // failure.
  const auto before = StarSystem::constructedCount();
  EXPECT_THROW(StarSystem(params_, random_, diagnostics_), Error);
  EXPECT_EQ(StarSystem::constructedCount(), before);
}

TEST(HasHabitable, OnlyFGKStarsOfAnyLuminosityCount) {
  const struct {
    std::vector<std::string> stars;
    bool habitable;
  } cases[] = {{{"M0", "K0III"}, true}, {{"G0I"}, true}, {{"F9"}, true},
               {{"BD"}, false},         {{"WD"}, false}, {{"A0"}, false},
               {{"M0", "NS"}, false},   {{""}, false},   {{}, false}};
  for (const auto& c : cases) {
    MapParameters params;
    MersenneSource random(1);
    std::ostringstream ignored;
    StarSystem s(params, random, ignored);
    // Replaces the randomly drawn stars. One F, G or K star among several is enough, and an empty
    // type or an empty list must simply give false.
    s.stars = c.stars;
    EXPECT_EQ(s.hasHabitable(), c.habitable) << ::testing::PrintToString(c.stars);
  }
}

TEST(DrawStars, DrawsTheStarsAGeneratedSystemDrawsAfterItsPosition) {
  MapParameters params;
  params.maxX = 30;
  params.maxY = 20;
  params.minZ = -3;
  params.maxZ = 3;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    MersenneSource generating(seed);
    MersenneSource drawing(seed);
    std::ostringstream made, drawn;
    const StarSystem system(params, generating, made);
    // Skips the three position draws by hand, in the order x, y, z, so that both sources stand at
    // the number of stars.
    drawing.draw(1, params.maxX);
    drawing.draw(1, params.maxY);
    drawing.draw(params.minZ, params.maxZ);
    EXPECT_EQ(StarSystem::drawStars(drawing, drawn), system.stars) << seed;
    EXPECT_EQ(drawn.str(), made.str()) << seed;
    // Equal next draws show that both sources have been used equally far, which equal star lists
    // alone would not prove.
    EXPECT_EQ(generating.draw(1, 1'000'000), drawing.draw(1, 1'000'000)) << seed;
  }
}

TEST(GivenSystem, TakesItsValuesWithoutADrawOrACount) {
  const MapParameters params;
  const std::uint64_t before = StarSystem::constructedCount();
  // This constructor takes no random source and leaves the counter alone, so given systems do not
  // shift the names of generated ones.
  const StarSystem system(params, "Nova", 3, 4, -5, {"G2", "WD"});
  EXPECT_EQ(StarSystem::constructedCount(), before);
  EXPECT_EQ(system.name, "Nova");
  EXPECT_EQ(system.mapPos, (CellPos{3, 4}));
  EXPECT_EQ(system.z, -5);
  EXPECT_EQ(system.nStars, 2);
  EXPECT_EQ(system.mParams, &params);
  EXPECT_TRUE(system.hasHabitable());
}

}  // namespace
}  // namespace corv
