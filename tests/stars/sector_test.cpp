/*
 * Tests the making of a whole sector and the search for jumps between its systems. It starts with
 * the number of systems a box and density give, goes on to their creation from a seeded source,
 * and then checks the jumps, first on systems placed by hand and then against a plain all-pairs
 * search on random sectors. The counter behind the system names is shared by the whole process, so
 * tests read it first and compare relative to that value.
 */
#include "stars/sector.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::box;

TEST(SystemCount, RoundsHalvesToEven) {
  const struct {
    std::int64_t cells;
    double density;
    std::int64_t count;
  } cases[] = {{10, 0.25, 2},     {14, 0.25, 4}, {2, 0.25, 0}, {6, 0.25, 2},
               {8000, 0.004, 32}, {7, 0.0, 0},   {3, 1.0, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(systemCount(box(c.cells, 1, 0, 0, c.density)), c.count) << c.cells;
  }
}

// With minZ above maxZ the number of layers is zero or less: 1 to 0 gives 0 layers and 5 to 0
// gives -4. Both must count as no systems, not as a negative number.
TEST(SystemCount, EmptyBoxesMakeNoSystems) {
  EXPECT_EQ(systemCount(box(20, 20, 1, 0, 0.5)), 0);
  EXPECT_EQ(systemCount(box(20, 20, 5, 0, 0.5)), 0);
}

TEST(SystemCount, RefusesBadDensitiesAndHugeSectors) {
  // NaN compares false with everything, so a plain test for a density below zero would not catch
  // it.
  for (double bad : {-0.001, std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(systemCount(box(20, 20, -9, 10, bad)), Error) << bad;
  }
  try {
    // 100000 x 100000 x 100 layers is 10^12 cells, and 0.004 of that is the 4000000000 the message
    // must name.
    systemCount(box(100000, 100000, 0, 99, 0.004));
    FAIL() << "a sector of 4 billion systems was accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kTooLarge);
    EXPECT_NE(std::string(e.what()).find("4000000000"), std::string::npos) << e.what();
  }
  // Far beyond 64-bit volumes: refused, not wrapped around.
  EXPECT_THROW(systemCount(box(INT64_MAX, INT64_MAX, 0, 0, 1.0)), Error);
}

TEST(CreateSystems, DefaultSectorHas32SystemsNamedByTheCounter) {
  MersenneSource random(7);
  std::ostringstream diagnostics;
  // Earlier tests in the same run may have moved the counter, so the names are expected from here
  // on and not from S000.
  const auto first = StarSystem::constructedCount();
  const auto systems = createSystems(box(20, 20, -9, 10, 0.004), random, diagnostics);
  ASSERT_EQ(systems.size(), 32u);
  for (std::size_t i = 0; i < systems.size(); ++i) {
    EXPECT_EQ(systems[i].name, systemName(first + i));
  }
  // A second sector continues the counter.
  const auto second = createSystems(box(20, 20, -9, 10, 0.004), random, diagnostics);
  EXPECT_EQ(second.front().name, systemName(first + 32));
}

TEST(CreateSystems, SameSeedSameSector) {
  std::ostringstream diagnostics;
  MersenneSource a(42), b(42);
  const auto one = createSystems(box(30, 30, -4, 5, 0.01), a, diagnostics);
  const auto two = createSystems(box(30, 30, -4, 5, 0.01), b, diagnostics);
  ASSERT_EQ(one.size(), two.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    // Names are left out of the comparison: the counter runs on, so the second sector has other
    // names even with the same seed.
    EXPECT_EQ(std::tie(one[i].x, one[i].y, one[i].z, one[i].stars),
              std::tie(two[i].x, two[i].y, two[i].z, two[i].stars));
  }
}

TEST(CreateSystems, PositiveCountInEmptyRangeIsRefusedBeforeAnySystem) {
  MersenneSource random(1);
  std::ostringstream diagnostics;
  const auto before = StarSystem::constructedCount();
  // Two negative sizes multiply to 6 cells, so the count alone looks fine; the empty range 1 to -2
  // has to be noticed separately.
  EXPECT_THROW(createSystems(box(-2, -3, 0, 0, 1.0), random, diagnostics), Error);
  EXPECT_EQ(StarSystem::constructedCount(), before);
}

// Systems placed by hand, for jump tests.
class JumpTest : public ::testing::Test {
 protected:
  // The constructor first draws a random system, and then the place, stars and name are
  // overwritten. mapPos keeps its drawn cell, so these tests go by x, y and z.
  void add(std::int64_t x, std::int64_t y, std::int64_t z, std::vector<std::string> stars) {
    StarSystem s(params_, random_, diagnostics_);
    s.x = x;
    s.y = y;
    s.z = z;
    s.stars = std::move(stars);
    s.nStars = static_cast<std::int64_t>(s.stars.size());
    // The name is the place in the list, so clearing systems_ starts again at T0.
    s.name = "T" + std::to_string(systems_.size());
    systems_.push_back(std::move(s));
  }

  MapParameters params_;
  MersenneSource random_{3};
  std::ostringstream diagnostics_;
  std::vector<StarSystem> systems_;
};

TEST_F(JumpTest, RangeIsBelowFifteenRoundedCells) {
  // The limit lies between squared distances 210 and 211, as 14.5 squared is 210.25. The offset
  // (13, 5, 4) gives 210, which rounds to 14 and is joined; (11, 9, 3) gives 211, which rounds to
  // 15 and is not.
  const struct {
    std::int64_t dx, dy, dz;
    bool joined;
  } cases[] = {{0, 0, 0, true},  {14, 0, 0, true},  {0, 15, 0, false}, {0, 0, -14, true},
               {13, 5, 4, true}, {11, 9, 3, false}, {10, 10, 1, true}, {-13, -5, -4, true}};
  for (const auto& c : cases) {
    systems_.clear();
    add(100, 100, 0, {"G2"});
    add(100 + c.dx, 100 + c.dy, c.dz, {"K0III"});
    EXPECT_EQ(findJumps(systems_).size(), c.joined ? 1u : 0u) << c.dx << "," << c.dy << "," << c.dz;
  }
}

TEST_F(JumpTest, OnlyHabitableSystemsInListOrder) {
  add(1, 1, 0, {"G2"});        // T0
  add(2, 1, 0, {"M0"});        // T1: not habitable
  add(3, 1, 0, {"F0"});        // T2
  add(1, 2, 0, {"WD", "K5"});  // T3
  EXPECT_EQ(findJumps(systems_), (std::vector<Jump>{{"T0", "T2"}, {"T0", "T3"}, {"T2", "T3"}}));
  // By place in the whole list, the uninhabitable system counted.
  EXPECT_EQ(findIndexedJumps(systems_), (std::vector<IndexedJump>{{0, 2}, {0, 3}, {2, 3}}));
}

TEST_F(JumpTest, FewerThanTwoHabitableSystemsHaveNoJumps) {
  EXPECT_TRUE(findJumps(systems_).empty());
  add(1, 1, 0, {"G2"});
  // In the same cell as the first, so only its kind of star keeps it from a jump.
  add(1, 1, 0, {"M2"});
  EXPECT_TRUE(findJumps(systems_).empty());
}

// The plain definition: every pair of habitable systems, in list order.
std::vector<Jump> allPairsJumps(const std::vector<StarSystem>& systems) {
  // Borrowed pointers into `systems`, used only while this call lasts.
  std::vector<const StarSystem*> habitable;
  for (const auto& s : systems) {
    if (s.hasHabitable()) habitable.push_back(&s);
  }
  std::vector<Jump> jumps;
  for (std::size_t i = 0; i < habitable.size(); ++i) {
    // Starting after i gives each pair once, with the earlier system first, which is the order
    // findJumps must also produce.
    for (std::size_t j = i + 1; j < habitable.size(); ++j) {
      if (roundedDistance(*habitable[i], *habitable[j]) < 15) {
        jumps.push_back({habitable[i]->name, habitable[j]->name});
      }
    }
  }
  return jumps;
}

TEST(FindJumps, EqualsAllPairsOnRandomSectors) {
  std::ostringstream diagnostics;
  MersenneSource random(2024);
  const struct {
    std::int64_t width, thickness;
    // From crowded to sparse: the first shape holds 10 x 10 x 0.5 = 50 systems, the third 270, the
    // fourth 28.8 rounded to 29.
    double density;
  } shapes[] = {{10, 1, 0.5}, {40, 1, 0.05}, {30, 30, 0.01}, {60, 4, 0.002}, {25, 60, 0.004}};
  int sectors = 0;
  for (const auto& shape : shapes) {
    // One source runs through all 300 sectors, so each differs. The number in a failure message
    // gives shape and round: sector 125 is the third shape (index 2), round 5.
    for (int round = 0; round < 60; ++round, ++sectors) {
      const auto z = zRangeForThickness(shape.thickness);
      const auto systems = createSystems(
          box(shape.width, shape.width, z.minZ, z.maxZ, shape.density), random, diagnostics);
      ASSERT_EQ(findJumps(systems), allPairsJumps(systems)) << "sector " << sectors;
    }
  }
}

// An odd thickness is symmetric about 0, while an even one has its spare layer above: 4 gives -1
// to 2, and 20 gives -9 to 10.
TEST(ZRange, ThicknessGivesThatManyLayersExtraOnThePositiveSide) {
  const struct {
    std::int64_t thickness, minZ, maxZ;
  } cases[] = {{1, 0, 0}, {2, 0, 1}, {3, -1, 1}, {4, -1, 2}, {20, -9, 10}, {21, -10, 10}};
  for (const auto& c : cases) {
    const auto z = zRangeForThickness(c.thickness);
    EXPECT_EQ(z.minZ, c.minZ) << c.thickness;
    EXPECT_EQ(z.maxZ, c.maxZ) << c.thickness;
  }
}

}  // namespace
}  // namespace corv
